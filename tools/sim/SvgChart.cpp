/*
 * Builds a chart as one SVG string, appended in paint order, so later elements cover earlier ones.
 * The longest run sets the hour axis that both panels share, while each panel scales its vertical
 * axis to the largest value its own callback returns. Lines and legend take their colours by the
 * same series index, which is what ties a name to its line.
 */
#include "SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace sim {
namespace {

constexpr int Width = 960;
constexpr int PanelHeight = 300;
constexpr int Left = 70, Right = 170, Top = 50, Gap = 60, Bottom = 50;
constexpr const char* Colours[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b"};

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// Meant for text between tags. Quotes pass through unchanged, so the result does not suit a quoted
// attribute.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

// A round step for about `count` ticks over `span`.
double TickStep(double span, int count) {
  // The raw step is rounded up to 1, 2, 5 or 10 times a power of ten: 137 over 5 ticks gives 27.4,
  // the power is 10, and the step becomes 50.
  const double raw = span / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (raw <= m * power) return m * power;
  return 10 * power;
}

struct Panel {
  const char* label;
  std::function<double(const Sample&)> value;
};

void DrawPanel(std::string& svg, const std::vector<ChartSeries>& series, const Panel& panel, int top, double hours) {
  // Starting at 1 keeps the vertical span above zero when the values are all 0, so TickStep takes
  // a finite logarithm and y has a nonzero divisor.
  double maxValue = 1;
  for (const auto& s : series)
    for (const auto& sample : s.samples) maxValue = std::max(maxValue, panel.value(sample));
  const double yStep = TickStep(maxValue, 5);
  // Raises the top to a whole number of steps so that the last grid line meets the frame: 137 with
  // step 50 becomes 150.
  maxValue = std::ceil(maxValue / yStep) * yStep;
  const int plotWidth = Width - Left - Right;
  auto x = [&](double h) { return Left + plotWidth * (hours > 0 ? h / hours : 0); };
  // SVG counts y downwards, hence the 1 - v / maxValue: with a maximum of 150, the value 50 lands
  // 200 units below the panel's top and 0 on its lower edge.
  auto y = [&](double v) { return top + PanelHeight * (1 - v / maxValue); };

  svg += "<rect x='" + std::to_string(Left) + "' y='" + std::to_string(top) + "' width='" + std::to_string(plotWidth) +
         "' height='" + std::to_string(PanelHeight) + "' fill='#fafafa' stroke='#999'/>\n";
  for (double v = 0; v <= maxValue + 1e-9; v += yStep) {
    svg += "<line x1='" + std::to_string(Left) + "' x2='" + std::to_string(Left + plotWidth) + "' y1='" + Number(y(v)) +
           "' y2='" + Number(y(v)) + "' stroke='#e2e2e2'/>\n";
    svg += "<text x='" + std::to_string(Left - 8) + "' y='" + Number(y(v) + 4) + "' text-anchor='end'>" +
           (yStep < 1 ? Number(v) : std::to_string(static_cast<long long>(v))) + "</text>\n";
  }
  const double hStep = TickStep(hours, 8);
  for (double h = 0; h <= hours + 1e-9; h += hStep)
    svg += "<text x='" + Number(x(h)) + "' y='" + std::to_string(top + PanelHeight + 18) + "' text-anchor='middle'>" +
           Number(h) + "</text>\n";
  svg += "<text x='" + std::to_string(Left) + "' y='" + std::to_string(top - 10) + "' font-weight='bold'>" +
         panel.label + "</text>\n";
  for (size_t i = 0; i < series.size(); ++i) {
    std::string points;
    for (const auto& sample : series[i].samples)
      points += Number(x(sample.seconds / 3600)) + "," + Number(y(panel.value(sample))) + " ";
    // The colours repeat from the seventh series on; the legend uses the same remainder and must
    // keep doing so.
    svg += "<polyline fill='none' stroke-width='2' stroke='" + std::string(Colours[i % std::size(Colours)]) +
           "' points='" + points + "'/>\n";
  }
}

}  // namespace

std::string DrawChart(const std::vector<ChartSeries>& series, const std::string& title) {
  double hours = 0;
  // Looks at the last sample alone, so each run's samples must be in time order.
  for (const auto& s : series)
    if (!s.samples.empty()) hours = std::max(hours, s.samples.back().seconds / 3600);
  const int height = Top + 2 * PanelHeight + Gap + Bottom;
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(Width) + "' height='" +
                    std::to_string(height) + "' font-family='sans-serif' font-size='12'>\n";
  svg += "<rect width='100%' height='100%' fill='white'/>\n";
  svg += "<text x='" + std::to_string(Width / 2) + "' y='24' text-anchor='middle' font-size='16' font-weight='bold'>" +
         Escape(title) + "</text>\n";
  const Panel stage{"Stage", [](const Sample& s) { return static_cast<double>(s.stage); }};
  // Amounts up to 1 plot as 0, because the logarithm of 0 is minus infinity; 1000 plots as 3.
  const Panel gold{"log10(gold)", [](const Sample& s) { return s.goldValue > 1 ? std::log10(s.goldValue) : 0.0; }};
  DrawPanel(svg, series, stage, Top, hours);
  DrawPanel(svg, series, gold, Top + PanelHeight + Gap, hours);
  svg += "<text x='" + std::to_string(Left + (Width - Left - Right) / 2) + "' y='" + std::to_string(height - 12) +
         "' text-anchor='middle'>game hours</text>\n";
  for (size_t i = 0; i < series.size(); ++i) {
    const int ly = Top + 20 + static_cast<int>(i) * 22;
    const std::string colour = Colours[i % std::size(Colours)];
    svg += "<line x1='" + std::to_string(Width - Right + 20) + "' x2='" + std::to_string(Width - Right + 48) +
           "' y1='" + std::to_string(ly) + "' y2='" + std::to_string(ly) + "' stroke-width='3' stroke='" + colour + "'/>\n";
    svg += "<text x='" + std::to_string(Width - Right + 54) + "' y='" + std::to_string(ly + 4) + "'>" +
           Escape(series[i].name) + "</text>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace sim
