// htmDraw.so as the plug-in loads and calls it: pages drawn into a tHtmlSurface, judged by
// their pixels.

#include <gtest/gtest.h>

#include <QImage>
#include <QtGlobal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Pixels.h"
#include "order/HtmlRenderer.h"
#include "rtl/Codec.h"

namespace pt {
namespace {

using test::InkBounds;
using test::InkPixels;
using test::TextLines;

constexpr QRgb kUntouched = 0xFFFF80FF; // light enough not to count as ink
constexpr QRgb kPanelYellow = 0xFFFFFFC0;
constexpr QRgb kWhite = 0xFFFFFFFF;

const tHtmlRenderer& Renderer() {
  // A function-local static is built on first use, so the tests share one renderer.
  static const tHtmlRenderer renderer(PT_HTMDRAW_DIR "/");
  return renderer;
}

// An image filled with a colour the renderer never uses, seen by it as a tHtmlSurface.
struct tCanvas {
  tCanvas(int width, int height) : image(width, height, QImage::Format_ARGB32_Premultiplied) {
    image.fill(kUntouched);
    // The surface holds a raw pointer to the image's own pixels, so what the renderer draws is
    // read back through image without a copy. It is valid only while image keeps that buffer.
    surface = {sizeof(tHtmlSurface), width, height, static_cast<int32_t>(image.bytesPerLine()), image.bits()};
  }
  // Draws a UTF-8 page the way the plug-in does; false when there is no renderer.
  bool Draw(const std::string& html, QRect r) {
    // QRect's right() and bottom() are the last pixel inside, while the renderer takes the edge
    // after it. QRect(-3, -3, 304, 64) has right() 300 and is passed as 301.
    return Renderer().Draw(html, 0, &surface, r.left(), r.top(), r.right() + 1, r.bottom() + 1);
  }
  // Calls the entry with Windows-1251 bytes as they are; its answer.
  int32_t DrawAnsi(const std::string& ansi, QRect r) {
    // Going to the entry directly leaves out the UTF-8 conversion in Draw, so a test chooses the
    // exact bytes.
    return Renderer().Entry()(ansi.c_str(), 0, &surface, r.left(), r.top(), r.right() + 1, r.bottom() + 1);
  }

  QImage image;
  tHtmlSurface surface;
};

// Every message Qt writes while it lives.
class tQtMessages {
public:
  // The former handler is kept and put back by the destructor, so messages outside this object's
  // life go where they went before.
  tQtMessages() { previous_ = qInstallMessageHandler(&Collect); }
  ~tQtMessages() { qInstallMessageHandler(previous_); }
  // The exchange leaves an empty list behind, so each call returns only what came since the last
  // one.
  std::vector<std::string> Take() { return std::exchange(Received(), {}); }

private:
  // Qt takes a plain function pointer without an object, so the messages must be kept in static
  // storage.
  static std::vector<std::string>& Received() {
    static std::vector<std::string> received;
    return received;
  }
  static void Collect(QtMsgType, const QMessageLogContext&, const QString& message) {
    Received().push_back(message.toStdString());
  }
  QtMessageHandler previous_;
};

// The page the order form makes of a plain text, as it hands it to the renderer.
std::string FixedPage(const std::string& lines) {
  // The lines go in unescaped, so markup in them such as <br> takes effect.
  return "<body scroll=\"no\" color=\"black\" bgcolor=\"#FFFFC0\" style=\"scrollbar-3dlight-color:#FFFFC0;\" "
         " "
         "topmargin=\"3\" leftmargin=\"5\" rightmargin=\"0\" bottommargin=\"0\"><font "
         "face=\"serif,tahoma\"><b>" +
         lines + "</b></font></body>";
}

TEST(HtmDraw, TheFormsFixedPageFillsThePanelAndKeepsItsMargins) {
  // Without the entry the drawing tests could only fail with less telling messages, so the load is
  // checked first.
  ASSERT_NE(Renderer().Entry(), nullptr) << "htmDraw.so not loaded from " PT_HTMDRAW_DIR;
  // As the form draws: the picture is 10 x 15 larger than the panel, the rectangle starts at -3, -3.
  tCanvas canvas(300, 60);
  ASSERT_TRUE(canvas.Draw(FixedPage("АКТИВЕН Тип:ДЕБЕТ<br>На счете: 123.45<br>"), QRect(-3, -3, 304, 64)));

  // All four corners are yellow only if the background also covers the margins.
  for (const QPoint corner : {QPoint(0, 0), QPoint(299, 0), QPoint(0, 59), QPoint(299, 59)}) {
    EXPECT_EQ(canvas.image.pixel(corner), kPanelYellow) << corner.x() << "," << corner.y();
  }
  const QRect ink = InkBounds(canvas.image);
  // The rectangle starts at -3 and the margin is 5, so text may start at x = 2 and no later than
  // 5, which leaves room for the blank edge of the first letter. From the top the range is 0 to 8.
  EXPECT_GE(ink.left(), -3 + 5) << "left margin";
  EXPECT_LE(ink.left(), -3 + 5 + 3);
  EXPECT_GE(ink.top(), -3 + 3) << "top margin";
  EXPECT_LE(ink.top(), -3 + 3 + 8);
  EXPECT_EQ(TextLines(canvas.image), 2);
}

TEST(HtmDraw, DrawsOnlyInsideTheRectangleAndWrapsToItsWidth) {
  tCanvas canvas(200, 120);
  const QRect rectangle(20, 10, 100, 100);
  // The unbroken word of 40 letters presses against the right edge, and the words after it have to
  // wrap.
  ASSERT_TRUE(
      canvas.Draw("<p>" + std::string(40, 'W') + " a long line of words that must wrap</p>", rectangle));
  for (int y = 0; y < canvas.image.height(); ++y) {
    for (int x = 0; x < canvas.image.width(); ++x) {
      if (!rectangle.contains(x, y)) {
        ASSERT_EQ(canvas.image.pixel(x, y), kUntouched) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(canvas.image.pixel(rectangle.topLeft()), kWhite) << "a page without a background is white";
  // QRect's bottomRight is the last pixel inside, here (119, 109), so this shows that the fill
  // reaches the far edge.
  EXPECT_EQ(canvas.image.pixel(rectangle.bottomRight()), kWhite);
  EXPECT_TRUE(rectangle.contains(InkBounds(canvas.image)));
  EXPECT_GE(TextLines(canvas.image), 3);
}

TEST(HtmDraw, TextColourComesFromThePage) {
  struct tCase {
    const char* html;
    QRgb expected;
  };
  const tCase cases[] = {
      {"<body>XXXX</body>", qRgb(0, 0, 0)},
      {"<body color=\"#C00000\">XXXX</body>", qRgb(0xC0, 0, 0)},
      {"<body text=\"navy\">XXXX</body>", qRgb(0, 0, 0x80)},
      {"<body color=\"black\"><font color=\"#00A000\">XXXX</font></body>", qRgb(0, 0xA0, 0)},
  };
  for (const tCase& c : cases) {
    tCanvas canvas(120, 40);
    ASSERT_TRUE(canvas.Draw(c.html, QRect(0, 0, 120, 40)));
    std::map<QRgb, int> counts;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 120; ++x) {
        ++counts[canvas.image.pixel(x, y)];
      }
    }
    // Only pixels of exactly the expected colour are counted. Smoothed letter edges have mixed
    // colours, so the test relies on the solid strokes of the four letters.
    EXPECT_GT(counts[c.expected], 20) << c.html;
  }
}

TEST(HtmDraw, BoldTextIsHeavier) {
  tCanvas plain(300, 40);
  tCanvas bold(300, 40);
  ASSERT_TRUE(plain.Draw("На счете: 123.45", QRect(0, 0, 300, 40)));
  ASSERT_TRUE(bold.Draw("<b>На счете: 123.45</b>", QRect(0, 0, 300, 40)));
  // The product is taken before the division, since 5 / 4 alone would be 1 in integers; bold must
  // have over a quarter more ink.
  EXPECT_GT(InkPixels(bold.image), InkPixels(plain.image) * 5 / 4);
}

TEST(HtmDraw, TextIsReadAsWindows1251) {
  tCanvas ansi(60, 30);
  tCanvas cyrillic(60, 30);
  tCanvas latin(60, 30);
  ASSERT_EQ(ansi.DrawAnsi("<b>\xC6</b>", QRect(0, 0, 60, 30)), 1);
  ASSERT_EQ(cyrillic.DrawAnsi("<b>&#1046;</b>", QRect(0, 0, 60, 30)), 1);
  // 198 is the letter that byte C6 would be in Latin-1, so a renderer using that encoding would
  // make this image equal to the first.
  ASSERT_EQ(latin.DrawAnsi("<b>&#198;</b>", QRect(0, 0, 60, 30)), 1);
  EXPECT_EQ(ansi.image, cyrillic.image) << "byte C6 is the letter Zhe";
  EXPECT_NE(ansi.image, latin.image);
}

// Every panel template the plug-in carries: drawn without a word from Qt, on the panel's
// yellow, with its own font size (13, 16 and 15 pixels for the three screen widths).
TEST(HtmDraw, EveryTemplateDrawsWithoutAWarning) {
  const std::filesystem::path res(PT_RES_DIR);
  std::map<std::string, std::map<std::string, int>> widths; // template -> screen width -> ink width
  tQtMessages messages;
  // Each folder stands for one screen width and holds the templates under the same file names,
  // which is what lets their widths be compared below.
  for (const auto& folder : std::filesystem::directory_iterator(res)) {
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
      std::ifstream in(file.path(), std::ios::binary);
      const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      tCanvas canvas(2000, 80);
      ASSERT_EQ(canvas.DrawAnsi(page, QRect(0, 0, 2000, 80)), 1) << file.path();
      // Taking the messages after every page ties a warning to the file that caused it.
      EXPECT_EQ(messages.Take(), std::vector<std::string>{}) << file.path();
      EXPECT_EQ(canvas.image.pixel(1999, 79), kPanelYellow) << file.path();
      const QRect ink = InkBounds(canvas.image);
      EXPECT_FALSE(ink.isEmpty()) << file.path();
      EXPECT_GE(ink.left(), 5) << file.path() << ": left margin";
      widths[file.path().filename().string()][folder.path().filename().string()] = ink.width();
    }
  }
  EXPECT_EQ(widths.size(), 14u);
  // The larger font must give the wider text: 13 pixels at 800, 15 at 1280, 16 at 1024. The map is
  // not const because operator[] adds a 0 for a missing folder, so a template without its 1280 or
  // 1024 page fails here.
  for (auto& [name, byWidth] : widths) {
    EXPECT_LT(byWidth["TEMPLATE_HTML_800"], byWidth["TEMPLATE_HTML_1280"]) << name;
    EXPECT_LT(byWidth["TEMPLATE_HTML_1280"], byWidth["TEMPLATE_HTML_1024"]) << name;
  }
}

TEST(HtmDraw, RefusesWhatItCannotDrawAndTouchesNothing) {
  struct tCase {
    const char* what;
    // Each case spoils one argument of a call that is otherwise valid, so a refusal can only come
    // from that argument.
    void (*spoil)(tHtmlSurface&, QRect&, bool& noText, bool& noSurface);
  };
  const tCase cases[] = {
      {"no text", [](tHtmlSurface&, QRect&, bool& noText, bool&) { noText = true; }},
      {"no surface", [](tHtmlSurface&, QRect&, bool&, bool& noSurface) { noSurface = true; }},
      {"record too small", [](tHtmlSurface& s, QRect&, bool&, bool&) { s.structSize = sizeof(s) - 1; }},
      {"no bits", [](tHtmlSurface& s, QRect&, bool&, bool&) { s.bits = nullptr; }},
      {"zero width", [](tHtmlSurface& s, QRect&, bool&, bool&) { s.width = 0; }},
      {"negative height", [](tHtmlSurface& s, QRect&, bool&, bool&) { s.height = -1; }},
      {"rows shorter than the width", [](tHtmlSurface& s, QRect&, bool&, bool&) { s.bytesPerLine -= 4; }},
      {"unaligned rows", [](tHtmlSurface& s, QRect&, bool&, bool&) { s.bytesPerLine += 2; }},
      {"empty rectangle", [](tHtmlSurface&, QRect& r, bool&, bool&) { r = QRect(10, 10, 0, 5); }},
      {"reversed rectangle",
       [](tHtmlSurface&, QRect& r, bool&, bool&) { r = QRect(QPoint(30, 30), QPoint(10, 10)); }},
  };
  for (const tCase& c : cases) {
    tCanvas canvas(40, 40);
    // Only the record is copied. Its bits still point into the canvas, so any drawing done in
    // spite of the refusal would show there.
    tHtmlSurface surface = canvas.surface;
    QRect rectangle(0, 0, 40, 40);
    bool noText = false;
    bool noSurface = false;
    c.spoil(surface, rectangle, noText, noSurface);
    // The reversed rectangle has width 10 - 30 + 1 = -19, so its right edge is passed as 11, left
    // of its start at 30.
    EXPECT_EQ(Renderer().Entry()(noText ? nullptr : "<p>x</p>", 0, noSurface ? nullptr : &surface,
                                 rectangle.left(), rectangle.top(), rectangle.left() + rectangle.width(),
                                 rectangle.top() + rectangle.height()),
              0)
        << c.what;
    EXPECT_EQ(InkBounds(canvas.image), QRect()) << c.what;
    // InkBounds cannot see a light background, so the centre pixel is compared with the fill
    // colour as well.
    EXPECT_EQ(canvas.image.pixel(20, 20), kUntouched) << c.what;
  }
}

TEST(HtmDraw, ExtremeRectanglesAreClippedToTheImage) {
  tCanvas canvas(50, 30);
  // Right minus left does not fit into 32 signed bits here, so the limits have to be cut to the
  // image before a width is worked out.
  ASSERT_EQ(Renderer().Entry()("<body bgcolor=\"#FFFFC0\">x</body>", 0, &canvas.surface, INT32_MIN, INT32_MIN,
                               INT32_MAX, INT32_MAX),
            1);
  EXPECT_EQ(canvas.image.pixel(0, 0), kPanelYellow);
  EXPECT_EQ(canvas.image.pixel(49, 29), kPanelYellow);
}

} // namespace
} // namespace pt
