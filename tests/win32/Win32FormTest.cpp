// The native order form as the forms' description draws it: each native control where the
// description places it (within two pixels: the system rounds fonts, not places, but a bevel or
// a list's whole lines may differ by one), with the description's font, and the window's outline
// as the model computes it. Under Wine on an X server, as an operator's Windows would show it.

#include <gtest/gtest.h>

#include <windows.h>

#include <pt/plugin_api.h>

#include <string>

#include "blank/BlankClassOf.h"
#include "forms/model/FormDesign.h"
#include "forms/model/FormShape.h"
#include "forms/win32/NativeControls.h"
#include "forms/win32/Win32BlankForm.h"
#include "order/DorvanMTF.h"
#include "order/HtmlRenderer.h"

namespace pt {
namespace {

constexpr int kTolerance = 2;

// The control's rectangle in the form's client coordinates, as the system has it.
tDesignRect NativeRect(HWND control, HWND form) {
  RECT bounds{};
  GetWindowRect(control, &bounds);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&bounds), 2);
  return {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top};
}

HWND FormWindow(const Win32BlankForm& form) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(form.WindowHandle()));
}

class Win32OrderForm : public ::testing::Test {
protected:
  Win32BlankForm form_{DorvanFormDesign(), BlankClassOf<tDorvanMTF>(), 0};
};

TEST_F(Win32OrderForm, EveryControlSitsWhereTheDescriptionPlacesIt) {
  const tFormDesign& design = form_.Design();
  ASSERT_FALSE(design.controls.empty());
  for (const tControlDesign& control : design.controls) {
    SCOPED_TRACE(control.name);
    HWND native = form_.Control(control.name);
    ASSERT_NE(native, nullptr);
    const tDesignRect expected = design.FormRect(control.name);
    const tDesignRect actual = NativeRect(native, FormWindow(form_));
    EXPECT_NEAR(actual.left, expected.left, kTolerance);
    EXPECT_NEAR(actual.top, expected.top, kTolerance);
    EXPECT_NEAR(actual.width, expected.width, kTolerance);
    EXPECT_NEAR(actual.height, expected.height, kTolerance);
  }
  RECT client{};
  GetClientRect(FormWindow(form_), &client);
  EXPECT_EQ(client.right, design.client.width);
  EXPECT_EQ(client.bottom, design.client.height);
}

TEST_F(Win32OrderForm, ControlsCarryTheFontsAndStatesOfTheDescription) {
  const tFormDesign& design = form_.Design();
  for (const tControlDesign& control : design.controls) {
    if (!control.font)
      continue;
    SCOPED_TRACE(control.name);
    HWND native = form_.Control(control.name);
    LOGFONTW font{};
    ASSERT_NE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(native, WM_GETFONT, 0, 0)), sizeof font, &font),
              0);
    // A negative height is the character height the description gives.
    EXPECT_EQ(-font.lfHeight, control.font->pixels);
    EXPECT_EQ(font.lfWeight >= FW_BOLD, control.font->bold);
  }
  for (const tControlDesign& control : design.controls) {
    SCOPED_TRACE(control.name);
    HWND native = form_.Control(control.name);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(native, GWL_STYLE));
    EXPECT_EQ((style & WS_DISABLED) == 0, control.enabled);
    // A page control shows its first page only.
    const bool firstPage = control.kind != tControlKind::Page || control.name == "tsMainFields";
    EXPECT_EQ((style & WS_VISIBLE) != 0, control.visible && firstPage);
  }
}

TEST_F(Win32OrderForm, TheContentOriginIsInsideTheMainPanelsRim) {
  RECT window{};
  GetWindowRect(FormWindow(form_), &window);
  const tDesignRect mainPanel = form_.Design().FormRect("MainPanel");
  EXPECT_EQ(form_.GetContentOrigin(),
            (FormPoint{window.left + mainPanel.left + 3, window.top + mainPanel.top + 3}));
}

TEST_F(Win32OrderForm, TheNextPageMessageTurnsThePagesRoundEitherWay) {
  HWND window = FormWindow(form_);
  HWND tabs = form_.Control("tbsPages");
  const char* const pages[] = {"tsMainFields", "tsAddFields", "tsHistory"};
  auto shown = [&] {
    int visible = -1;
    for (int i = 0; i < 3; ++i)
      if ((GetWindowLongPtrW(form_.Control(pages[i]), GWL_STYLE) & WS_VISIBLE) != 0)
        visible = visible == -1 ? i : -2; // two at once is a fault
    return visible;
  };
  // wParam 0: the next page; anything else: the previous one, round the end.
  const struct {
    WPARAM wParam;
    int page;
  } steps[] = {{0, 1}, {0, 2}, {0, 0}, {1, 2}, {7, 1}};
  for (const auto& step : steps) {
    SendMessageW(window, PT_WM_NEXT_PAGE, step.wParam, 0);
    EXPECT_EQ(SelectedTab(tabs), step.page);
    EXPECT_EQ(shown(), step.page);
  }
}

TEST_F(Win32OrderForm, TheOutlineIsTheShadowedShapeOfTheModel) {
  const tFormDesign& design = form_.Design();
  const tWindowShape shape = ShadowedShape(design.client, design.shadow, tSystemMetrics{});
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(FormWindow(form_), region), ERROR);
  // Inside: both rectangles' corners. Outside: the two corners the shadow cuts away.
  const POINT inside[] = {{shape.main.left, shape.main.top},
                          {shape.main.Right() - 1, shape.main.Bottom() - 1},
                          {shape.shadow.Right() - 1, shape.shadow.Bottom() - 1}};
  const POINT outside[] = {{shape.shadow.Right() - 1, shape.main.top},
                           {shape.main.left, shape.shadow.Bottom() - 1}};
  for (const POINT& point : inside)
    EXPECT_TRUE(PtInRegion(region, point.x, point.y)) << point.x << "," << point.y;
  for (const POINT& point : outside)
    EXPECT_FALSE(PtInRegion(region, point.x, point.y)) << point.x << "," << point.y;
  DeleteObject(region);
}

// What the account panel's picture shows, pixel by pixel, once painted.
class tPicturePixels {
public:
  explicit tPicturePixels(HWND picture) : picture_(picture), dc_(GetDC(picture)) {
    UpdateWindow(picture);
    GetClientRect(picture, &client_);
  }
  ~tPicturePixels() { ReleaseDC(picture_, dc_); }
  tPicturePixels(const tPicturePixels&) = delete;
  tPicturePixels& operator=(const tPicturePixels&) = delete;

  [[nodiscard]] int Count(bool (*matches)(COLORREF)) const {
    int count = 0;
    for (int y = 0; y < client_.bottom; ++y)
      for (int x = 0; x < client_.right; ++x)
        count += matches(GetPixel(dc_, x, y)) ? 1 : 0;
    return count;
  }
  [[nodiscard]] int Area() const { return client_.right * client_.bottom; }

private:
  HWND picture_;
  HDC dc_;
  RECT client_{};
};

// The stand-in renderer's colour (tests/order/fake/FakeHtmDraw.cpp).
bool IsRendererColour(COLORREF pixel) { return pixel == RGB(0x20, 0x40, 0xC0); }
bool IsText(COLORREF pixel) {
  return GetRValue(pixel) < 0x60 && GetGValue(pixel) < 0x60 && GetBValue(pixel) < 0x60;
}

TEST_F(Win32OrderForm, TheAccountPanelDrawsThroughTheRendererIntoThePicture) {
  AcquireHtmlRenderer(PT_FAKE_HTMDRAW_DIR);
  ASSERT_NE(HtmlRenderer()->Entry(), nullptr);
  ShowWindow(FormWindow(form_), SW_SHOWNOACTIVATE);
  form_.PaintAddInfo("Счет: 1234");
  HWND picture = form_.Control("imgAdditionalInfo");
  ASSERT_NE(picture, nullptr);
  const tPicturePixels pixels(picture);
  ASSERT_GT(pixels.Area(), 0);
  // The renderer's rectangle reaches past every edge: it covers the whole picture.
  EXPECT_EQ(pixels.Count(&IsRendererColour), pixels.Area());
  ReleaseHtmlRenderer();
}

TEST_F(Win32OrderForm, WithoutARendererThePanelShowsTheFallbackLine) {
  ASSERT_EQ(HtmlRenderer(), nullptr);
  ShowWindow(FormWindow(form_), SW_SHOWNOACTIVATE);
  form_.PaintAddInfo("Счет: 1234");
  const tPicturePixels pixels(form_.Control("imgAdditionalInfo"));
  EXPECT_EQ(pixels.Count(&IsRendererColour), 0);
  EXPECT_GT(pixels.Count(&IsText), 0);
}

} // namespace
} // namespace pt
