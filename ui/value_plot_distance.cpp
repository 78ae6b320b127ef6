// The plot window for a distance-based index: every value with its count of
// molecules at each size whose molecules are all measured (the reach), found
// size by size on a worker; the least and the greatest of each size as the
// two lines. Beyond the reach nothing is drawn, and the status says so.
#include <exception>

#include "chem/index_tables.h"
#include "ui/count_text.h"
#include "ui/molecule_list_view.h"
#include "ui/plot_style.h"
#include "ui/value_plot_view.h"

namespace thornring::ui {

namespace {

constexpr int kFirstSize = kSpectrumFewestVertices;
constexpr int kLastSize = kSpectrumMostVertices;

QString fromStd(const std::string& text) { return QString::fromStdString(text); }
QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

DistanceSpectrum findDistanceSpectrum(const DistanceIndex& index, const ThornSet& thorns, int vertices) {
  try {
    return distanceSpectrum(index, thorns, vertices);
  } catch (const std::exception& e) {
    DistanceSpectrum refused;
    refused.refusal = e.what();
    return refused;
  }
}

QString sentence(const std::string& text) {
  QString words = fromStd(text);
  if (!words.isEmpty()) words[0] = words[0].toUpper();
  return words;
}

}  // namespace

void ValuePlotView::startDistanceWork() {
  extremes_.clear();
  spectra_.clear();
  distanceSpectra_.clear();
  extremesKnown_ = false;
  spectraDone_ = false;
  spectraRefusal_.clear();
  indexProblem_.clear();
  showStatus();
  indexWork_.start(this, [index = distance_, thorns = thorns_] { return findDistanceSpectrum(*index, thorns, kFirstSize); },
                   [this](const DistanceSpectrum& found) { addDistanceSpectrum(found); });
}

void ValuePlotView::addDistanceSpectrum(DistanceSpectrum spectrum) {
  if (!spectrum.refusal.empty()) {
    spectraRefusal_ = spectrum.refusal;
    spectraDone_ = true;
  } else {
    distanceSpectra_.push_back(std::move(spectrum));
    spectraDone_ = distanceSpectra_.size() == static_cast<std::size_t>(kLastSize - kFirstSize + 1);
  }
  // The lines are the ends of the values found: known as far as they are.
  extremesKnown_ = spectraDone_;
  // Redrawn at most twice a second while the sizes arrive, and at the end.
  if (spectraDone_ || !drawnAt_.isValid() || drawnAt_.elapsed() > 500) {
    rebuildIndexChart();
    drawnAt_.start();
  }
  if (histogramVertices() - kFirstSize == static_cast<int>(distanceSpectra_.size()) - 1 || spectraDone_) rebuildIndexHistogram();
  if (spectraDone_) return emit countsArrived();
  const int next = kFirstSize + static_cast<int>(distanceSpectra_.size());
  indexWork_.start(this, [index = distance_, thorns = thorns_, next] { return findDistanceSpectrum(*index, thorns, next); },
                   [this](const DistanceSpectrum& found) { addDistanceSpectrum(found); });
}

// Where the values end: the sizes whose molecules are all measured.
QString ValuePlotView::distanceReachText() const {
  const int found = static_cast<int>(distanceSpectra_.size()) + kFirstSize - 1;
  if (found >= kLastSize) return tr("Values measured at every size 3 … %1.").arg(kLastSize);
  return tr("Values measured up to %1 vertices with these thorns: larger sizes (over %2 molecules each) are not drawn.")
      .arg(found)
      .arg(groupedThousands(BigCount(kMostMeasuredAtOneSize)));
}

QString ValuePlotView::distanceStatusText() const {
  const int found = static_cast<int>(distanceSpectra_.size()) + kFirstSize - 1;
  if (!spectraDone_)
    return tr("Measuring every molecule, size by size, for every value of the %1 (%2 so far)…")
        .arg(fromView(distance_->name), distanceSpectra_.empty() ? tr("none") : tr("3 … %1 vertices").arg(found));
  if (distanceSpectra_.empty()) return sentence(spectraRefusal_);
  return tr("Every value at 3 … %1 vertices, coloured by how many molecules take it, the least and the greatest of "
            "each size as lines; click a point to list its molecules. %2")
      .arg(found)
      .arg(distanceReachText());
}

IndexQuestion ValuePlotView::distanceValueQuestion(int vertices, const SquareRootSum& value) const {
  return IndexQuestion{vertices, vertices, thorns_, {}, {DistanceCondition{distance_, value, value}}};
}

// A pick is (vertices, kLeast | kGreatest | place of the value in its size's values).
QString ValuePlotView::distancePointText(int vertices, int point) const {
  const auto s = static_cast<std::size_t>(vertices - kFirstSize);
  if (s >= distanceSpectra_.size()) return {};
  const DistanceSpectrum& spectrum = distanceSpectra_[s];
  if (spectrum.values.empty()) return {};
  const std::size_t place = point == kLeast ? 0 : point == kGreatest ? spectrum.values.size() - 1 : static_cast<std::size_t>(point);
  if (point < kGreatest || place >= spectrum.values.size()) return {};
  const QString which = point == kLeast ? tr(", the least value") : point == kGreatest ? tr(", the greatest value") : QString();
  return tr("%1 = %2\n%3 vertices%4\n%5\nclick to list them")
      .arg(fromView(distance_->name), fromStd(distanceValueText(spectrum.values[place])))
      .arg(vertices)
      .arg(which, moleculesText(spectrum.molecules[place]));
}

// A point of a line lists every molecule attaining that extreme; any other
// value, the molecules taking it.
void ValuePlotView::chooseDistancePoint(int vertices, int point) {
  const auto s = static_cast<std::size_t>(vertices - kFirstSize);
  if (s >= distanceSpectra_.size() || distanceSpectra_[s].values.empty()) return;
  const DistanceSpectrum& spectrum = distanceSpectra_[s];
  const bool extreme = point == kLeast || point == kGreatest;
  const std::size_t place = point == kLeast ? 0 : point == kGreatest ? spectrum.values.size() - 1 : static_cast<std::size_t>(point);
  if (point < kGreatest || place >= spectrum.values.size()) return;
  const SquareRootSum& value = spectrum.values[place];
  const IndexQuestion question = distanceValueQuestion(vertices, value);
  const QString word = fromView(distance_->word);
  const QString title = tr("%1 = %2 at %3 vertices, thorns: %4")
                            .arg(fromView(distance_->name), fromStd(distanceValueText(value)))
                            .arg(vertices)
                            .arg(thornsText(thorns_));
  if (!extreme)
    return openList(indexListRequest(question, QStringLiteral("%1-%2v-value").arg(word).arg(vertices)), title);
  const Extreme which = point == kLeast ? Extreme::Least : Extreme::Greatest;
  ListRequest request{[index = distance_, thorns = thorns_, vertices, which] {
                        return distanceExtremeSource(*index, thorns, vertices, which);
                      },
                      [question](std::uint64_t seed) { return sampleSource(question, seed); },
                      [count = spectrum.molecules[place]] { return CountResult{count, {}}; },
                      QStringLiteral("%1-%2v-%3").arg(word).arg(vertices).arg(point == kLeast ? "min" : "max")};
  openList(std::move(request), tr("The %1 %2").arg(point == kLeast ? tr("least") : tr("greatest"), title));
}

// What the tab draws: every value with its count of molecules at the sizes
// in reach; a last comment line names the sizes beyond it.
QString ValuePlotView::distanceValuesCsv() const {
  std::string text = "vertices,value,count";
  for (std::size_t s = 0; s < distanceSpectra_.size(); ++s) {
    const std::string rows = distanceSpectrumCsv(distanceSpectra_[s], kFirstSize + static_cast<int>(s), true);
    if (const auto end = rows.find('\n'); end != std::string::npos) text += rows.substr(end);
  }
  if (!spectraRefusal_.empty())
    text += "\n# from " + std::to_string(kFirstSize + distanceSpectra_.size()) + " vertices on: " + spectraRefusal_;
  return fromStd(text) + QLatin1Char('\n');
}

}  // namespace thornring::ui
