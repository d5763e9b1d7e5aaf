#pragma once

// What a drawn image shows, judged pixel by pixel: "ink" is any pixel dark enough to be text.

#include <QImage>
#include <QRect>

namespace pt::test {

inline bool IsInk(QRgb pixel) { return qGray(pixel) < 160; }

inline bool RowHasInk(const QImage& image, int y) {
  for (int x = 0; x < image.width(); ++x) {
    if (IsInk(image.pixel(x, y))) {
      return true;
    }
  }
  return false;
}

// The smallest rectangle holding every ink pixel; empty when there is none.
inline QRect InkBounds(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (IsInk(image.pixel(x, y))) {
        bounds |= QRect(x, y, 1, 1);
      }
    }
  }
  return bounds;
}

inline int InkPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      count += IsInk(image.pixel(x, y)) ? 1 : 0;
    }
  }
  return count;
}

// Runs of rows with ink: one per line of text.
inline int TextLines(const QImage& image) {
  int lines = 0;
  bool previous = false;
  for (int y = 0; y < image.height(); ++y) {
    const bool ink = RowHasInk(image, y);
    lines += ink && !previous ? 1 : 0;
    previous = ink;
  }
  return lines;
}

} // namespace pt::test
