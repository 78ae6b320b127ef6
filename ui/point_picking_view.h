#pragma once
// The plot's chart view and its mouse: hovering a point shows its text, a
// click chooses it; dragging zooms into a rectangle, the wheel zooms about the
// mouse, the right or middle button drags the plot along, a double click resets.

#include <QChartView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QToolTip>
#include <QWheelEvent>
#include <functional>
#include <optional>
#include <utility>

namespace thornring::ui {

inline constexpr int kPickRadius = 7;  // pixels from a point that still pick it

class PointPickingView : public QChartView {
 public:
  using Picker = std::function<std::optional<std::pair<int, int>>(const QPointF&)>;

  PointPickingView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
    setRenderHint(QPainter::Antialiasing);
    // Moves without a button pressed reach the view through its viewport:
    // tracking must be on there, or hovering shows nothing.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setDragMode(QGraphicsView::NoDrag);
    band_ = new QRubberBand(QRubberBand::Rectangle, this);
  }

  Picker picker;
  std::function<QString(int, int)> describe;
  std::function<void(int, int)> choose;
  // What a double click and Home show; Qt's own zoom reset unless set.
  std::function<void()> resetZoom;

  // The point's place in the view, for tests and the tooltip.
  QPoint placeOf(double x, double y) const {
    const auto series = chart()->series();
    if (series.isEmpty()) return {};
    const QPointF inChart = chart()->mapToPosition(QPointF(x, y), series.front());
    return mapFromScene(chart()->mapToScene(inChart));
  }
  QPointF valueAt(const QPointF& viewPos) const {
    const auto series = chart()->series();
    if (series.isEmpty()) return {};
    return chart()->mapToValue(chart()->mapFromScene(mapToScene(viewPos.toPoint())), series.front());
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    pressedAt_ = event->position().toPoint();
    lastAt_ = pressedAt_;
    button_ = event->button();
    event->accept();
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    if (button_ == Qt::LeftButton && (at - pressedAt_).manhattanLength() > kPickRadius) {
      band_->setGeometry(QRect(pressedAt_, at).normalized());
      band_->show();
    } else if (button_ == Qt::RightButton || button_ == Qt::MiddleButton) {
      const QPoint step = at - lastAt_;
      chart()->scroll(-step.x(), step.y());
      dragged_ = true;
    } else if (button_ == Qt::NoButton) {
      showTip(event->position(), event->globalPosition().toPoint());
    }
    lastAt_ = at;
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    if (button_ == Qt::LeftButton) {
      if (band_->isVisible()) {
        band_->hide();
        const QRect inView = QRect(pressedAt_, at).normalized();
        const QRectF inChart(chart()->mapFromScene(mapToScene(inView.topLeft())),
                             chart()->mapFromScene(mapToScene(inView.bottomRight())));
        chart()->zoomIn(inChart.intersected(chart()->plotArea()));
      } else if (picker && choose) {
        if (const auto point = picker(event->position())) choose(point->first, point->second);
      }
    } else if (button_ == Qt::RightButton && !dragged_) {
      chart()->zoomOut();
    }
    button_ = Qt::NoButton;
    dragged_ = false;
    event->accept();
  }

  // When the mouse rests, Qt asks for a tooltip; the graphics view would
  // answer with its items' (none) and hide ours: the point's is the answer.
  bool viewportEvent(QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return QChartView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    showTip(help->pos(), help->globalPos());
    return true;
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    reset();
    event->accept();
  }

  void wheelEvent(QWheelEvent* event) override {
    const double factor = event->angleDelta().y() > 0 ? 1.25 : 0.8;
    // Zoom about the mouse: move it to the centre, zoom, move back.
    const QPointF centre = chart()->plotArea().center();
    const QPointF mouse = chart()->mapFromScene(mapToScene(event->position().toPoint()));
    const QPointF offset = mouse - centre;
    chart()->scroll(offset.x(), -offset.y());
    chart()->zoom(factor);
    chart()->scroll(-offset.x(), offset.y());
    event->accept();
  }

  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Plus: chart()->zoomIn(); break;
      case Qt::Key_Minus: chart()->zoomOut(); break;
      case Qt::Key_Left: chart()->scroll(-20, 0); break;
      case Qt::Key_Right: chart()->scroll(20, 0); break;
      case Qt::Key_Up: chart()->scroll(0, 20); break;
      case Qt::Key_Down: chart()->scroll(0, -20); break;
      case Qt::Key_Home: reset(); break;
      default: QChartView::keyPressEvent(event); return;
    }
    event->accept();
  }

 private:
  void reset() {
    if (resetZoom) resetZoom();
    else chart()->zoomReset();
  }

  void showTip(const QPointF& at, const QPoint& global) {
    const auto point = picker ? picker(at) : std::nullopt;
    if (!point || !describe) {
      QToolTip::hideText();
      return;
    }
    QToolTip::showText(global, describe(point->first, point->second), this);
  }

  QRubberBand* band_ = nullptr;
  QPoint pressedAt_, lastAt_;
  Qt::MouseButton button_ = Qt::NoButton;
  bool dragged_ = false;
};

}  // namespace thornring::ui
