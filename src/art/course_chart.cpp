#include "art/course_chart.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>

#include "art/art_common.h"

namespace volcane::art {

namespace {

constexpr int MARGIN = 16;
constexpr int BAR_GAP = 8, TURN_WIDTH = 2 * 9 + BAR_GAP;  // the least: bars 9 wide
constexpr int PLOT_HEIGHT = 240;
constexpr int SWATCH = 14;
const QColor INK(30, 30, 30), GRID(225, 225, 225);

QFont chartFont(int pixels, bool bold = false) {
  QFont font(QStringLiteral("IPAGothic"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// A step between the count axis's marks, 1, 2 or 5 times a power of ten, giving at most
// eight steps up to `most`.
int countStep(int most) {
  for (int scale = 1;; scale *= 10)
    for (int m : {1, 2, 5})
      if (most <= 8 * m * scale) return m * scale;
}

QString legendEntry(const CourseChart& chart, std::size_t side) {
  int total = 0;
  for (const auto& turn : chart.lostPerTurn) total += turn[side];
  return QString::fromStdString(chart.navies[side]) + QStringLiteral("  計 %1 隻").arg(total);
}

}  // namespace

QImage drawCourseChart(const CourseChart& chart) {
  ensureGuiApplication();
  const QFont titleFont = chartFont(18, true), labelFont = chartFont(13), tickFont = chartFont(12);
  const QFontMetrics titleMetrics(titleFont), labelMetrics(labelFont), tickMetrics(tickFont);
  const QString title = QString::fromStdString(chart.title);
  const QString countTitle = QStringLiteral("そのターンに失った艦艇 (隻、沈没・自沈)");
  const QString turnTitle = QStringLiteral("ターン");
  const std::array<QString, 2> legend = {legendEntry(chart, 0), legendEntry(chart, 1)};

  int most = 1;
  for (const auto& turn : chart.lostPerTurn) most = std::max({most, turn[0], turn[1]});
  const int step = countStep(most);
  const int top = (most + step - 1) / step * step;  // the count at the top of the plot

  // Rows from the top: heading, legend, plot (its top mark's label reaches above it), turn
  // numbers, the turn axis's title. The count axis's title runs up the plot's side: the plot
  // is at least as tall as that title is long.
  const int titleTop = MARGIN, titleHeight = titleMetrics.height();
  const int legendTop = titleTop + titleHeight + 8, legendHeight = std::max(SWATCH, labelMetrics.height());
  const int plotTop = legendTop + legendHeight + 12 + tickMetrics.height() / 2;
  const int plotHeight = std::max(PLOT_HEIGHT, labelMetrics.horizontalAdvance(countTitle) + 8);
  const int plotBottom = plotTop + plotHeight;
  const int turnTitleTop = plotBottom + 4 + tickMetrics.height() + 4;
  const int height = turnTitleTop + labelMetrics.height() + MARGIN;

  // Columns from the left: the count axis's title, the counts, the plot.
  const int countTitleLeft = MARGIN;
  const int countsLeft = countTitleLeft + labelMetrics.height() + 6;
  const int countsWidth = tickMetrics.horizontalAdvance(QString::number(top));
  const int plotLeft = countsLeft + countsWidth + 6;
  const int turns = std::max<int>(static_cast<int>(chart.lostPerTurn.size()), 1);
  const int legendWidth = 2 * (SWATCH + 6) + labelMetrics.horizontalAdvance(legend[0]) + 24 +
                          labelMetrics.horizontalAdvance(legend[1]);
  const int width = std::max({plotLeft + turns * TURN_WIDTH + BAR_GAP + MARGIN,
                              2 * MARGIN + titleMetrics.horizontalAdvance(title), 2 * MARGIN + legendWidth});
  // A short game's turns share the width the heading and legend take, bars up to 24 wide.
  const int turnWidth = std::max(TURN_WIDTH, (width - MARGIN - plotLeft - BAR_GAP) / turns);
  const int barWidth = std::min((turnWidth - BAR_GAP) / 2, 24);
  const int plotWidth = turns * turnWidth + BAR_GAP;

  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  p.setPen(INK);
  p.setFont(titleFont);
  p.drawText(QRect(MARGIN, titleTop, width - 2 * MARGIN, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title);

  p.setFont(labelFont);
  int x = MARGIN;
  for (std::size_t s = 0; s < 2; ++s) {
    p.fillRect(x, legendTop + (legendHeight - SWATCH) / 2, SWATCH, SWATCH, COURSE_CHART_COLOURS[s]);
    x += SWATCH + 6;
    const int w = labelMetrics.horizontalAdvance(legend[s]);
    p.setPen(INK);
    p.drawText(QRect(x, legendTop, w, legendHeight), Qt::AlignLeft | Qt::AlignVCenter, legend[s]);
    x += w + 24;
  }

  // Count marks with light lines across the plot.
  p.setFont(tickFont);
  for (int count = 0; count <= top; count += step) {
    const int y = plotBottom - count * plotHeight / top;
    if (count > 0) {
      p.setPen(GRID);
      p.drawLine(plotLeft + 1, y, plotLeft + plotWidth, y);
    }
    p.setPen(INK);
    p.drawText(QRect(countsLeft, y - tickMetrics.height() / 2, countsWidth, tickMetrics.height()),
               Qt::AlignRight | Qt::AlignVCenter, QString::number(count));
  }

  // The bars, and the turn numbers: every turn when they fit, else every fifth.
  const int numberEvery = tickMetrics.horizontalAdvance(QString::number(turns - 1)) + 6 <= turnWidth ? 1 : 5;
  for (int t = 0; t < static_cast<int>(chart.lostPerTurn.size()); ++t) {
    const int slot = plotLeft + BAR_GAP / 2 + t * turnWidth;  // the turn's part of the plot
    const int left = slot + (turnWidth - 2 * barWidth) / 2;
    for (std::size_t s = 0; s < 2; ++s) {
      const int h = chart.lostPerTurn[static_cast<std::size_t>(t)][s] * plotHeight / top;
      p.fillRect(left + static_cast<int>(s) * barWidth, plotBottom - h, barWidth, h, COURSE_CHART_COLOURS[s]);
    }
    if (t % numberEvery == 0) {
      p.setPen(INK);
      p.drawText(QRect(slot, plotBottom + 4, turnWidth, tickMetrics.height()), Qt::AlignCenter, QString::number(t));
    }
  }

  p.setPen(INK);
  p.drawLine(plotLeft, plotTop, plotLeft, plotBottom);
  p.drawLine(plotLeft, plotBottom, plotLeft + plotWidth, plotBottom);

  p.setFont(labelFont);
  p.drawText(QRect(plotLeft, turnTitleTop, plotWidth, labelMetrics.height()), Qt::AlignCenter, turnTitle);
  p.save();
  p.translate(countTitleLeft, plotBottom);
  p.rotate(-90);
  p.drawText(QRect(0, 0, plotHeight, labelMetrics.height()), Qt::AlignCenter, countTitle);
  p.restore();
  p.end();

  image.setText(QStringLiteral("Title"), title);
  image.setText(QStringLiteral("Legend"), QString::fromStdString(chart.navies[0] + "\n" + chart.navies[1]));
  return image;
}

}  // namespace volcane::art
