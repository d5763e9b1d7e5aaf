#pragma once

#include "forms/fmCustomMTF.h"

namespace pt {

// The form registered for the external-card blank. For now it shows the frame every blank
// form shares (header, pages, history); the order fields, the PIN field and the account
// panel are added to this class as the order form grows.
class TfmDorvanMTF : public TfmCustomMTF {
    Q_OBJECT

public:
    using TfmCustomMTF::TfmCustomMTF;
};

}  // namespace pt
