#pragma once
#include <string>
#include <vector>

#include "SimRun.h"

namespace sim {

/// One line of the chart: a run's samples under its name.
struct ChartSeries {
  std::string name;
  std::vector<Sample> samples;
};

/// An SVG picture of two panels over game hours: the stage reached, and log10 of the gold
/// held; one coloured line per run, with a legend.
std::string DrawChart(const std::vector<ChartSeries>& series, const std::string& title);

}  // namespace sim
