#include "forms/fmDorvanMTF.h"
