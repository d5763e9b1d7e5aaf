/*
 * Cuts the first body start tag out of the page with one pattern and walks its name=value pairs
 * with another. Fields whose attribute is absent keep their defaults, and when an attribute is
 * repeated the last one wins.
 */
#include "BodyAttributes.h"

#include <QRegularExpression>

namespace pt::htmdraw {
namespace {

constexpr int kLargestMargin = 10000;

// An unusable value becomes 0 and is not clamped: "12px", "-5" and "10001" all give 0, while " 12
// " gives 12.
int Margin(const QString& value) {
  bool ok = false;
  const int pixels = value.trimmed().toInt(&ok);
  return ok && pixels >= 0 && pixels <= kLargestMargin ? pixels : 0;
}

} // namespace

tBodyAttributes ReadBodyAttributes(const QString& html) {
  static const QRegularExpression bodyTag(QStringLiteral(R"(<body(\s[^>]*)?>)"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression attribute(
      QStringLiteral(R"(([A-Za-z-]+)\s*=\s*("[^"]*"|'[^']*'|[^\s"'>]+))"));
  tBodyAttributes body;
  const QRegularExpressionMatch tag = bodyTag.match(html);
  if (!tag.hasMatch()) {
    return body;
  }
  // For a bare <body> the capture is empty and the loop does not run.
  for (auto it = attribute.globalMatch(tag.captured(1)); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    const QString name = match.captured(1).toLower();
    QString value = match.captured(2);
    // The pattern admits a leading quote only together with its closing one, so cutting one
    // character from each end is enough.
    if (value.startsWith('"') || value.startsWith('\'')) {
      value = value.mid(1, value.size() - 2);
    }
    if (name == QLatin1String("text") || name == QLatin1String("color")) {
      body.textColor = value.trimmed();
    } else if (name == QLatin1String("topmargin")) {
      body.topMargin = Margin(value);
    } else if (name == QLatin1String("leftmargin")) {
      body.leftMargin = Margin(value);
    } else if (name == QLatin1String("rightmargin")) {
      body.rightMargin = Margin(value);
    } else if (name == QLatin1String("bottommargin")) {
      body.bottomMargin = Margin(value);
    }
  }
  return body;
}

} // namespace pt::htmdraw
