#pragma once

// Where an order blank's account-panel template comes from: a ".nfo" file beside the
// plug-in's module, else a template compiled into the module for the screen's width, else
// the blank class's built-in one.

#include <functional>
#include <string>
#include <string_view>

namespace pt {

// The width of the screen in pixels. The core has no GUI toolkit: the forms install the
// real one; without it, or when it knows no screen, the width is taken as 1024.
using tScreenWidthProvider = std::function<int()>;
void SetScreenWidthProvider(tScreenWidthProvider provider); // empty: back to 1024
int ScreenWidth();

// "_800" below 1024 pixels, "_1280" from 1280 on, "_1024" between.
std::string ScreenWidthSuffix(int width);

// The resource name of a module: the file name of its ".nfo" path with every "." replaced
// by "_" ("/x/pt_Dorvan.so" -> "pt_Dorvan_nfo").
std::string InfoTemplateResourceName(std::string_view modulePath);

// The text of the ".nfo" file beside the module when it exists (its lines, each followed
// by CR LF), else the embedded template of type "template_html" + the width's suffix and
// the module's resource name; empty when there is neither, when the module path is empty
// or longer than 520 characters, or on any failure. The texts are Windows-1251 and come
// back as UTF-8.
std::string LoadInfoTemplate(std::string_view modulePath, int screenWidth);

// LoadInfoTemplate, or builtIn when that is empty or blank.
std::string ChooseInfoTemplate(std::string_view modulePath, int screenWidth, std::string_view builtIn);

} // namespace pt
