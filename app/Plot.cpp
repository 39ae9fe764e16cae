#include "app/Plot.h"

#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <cstdio>

Plot::Plot(int X, int Y, int W, int H, const char* title) : Fl_Widget(X, Y, W, H, title) {
  box(FL_DOWN_BOX);
  color(FL_WHITE);
  align(FL_ALIGN_TOP | FL_ALIGN_INSIDE);
  labelsize(12);
  labelfont(FL_HELVETICA_BOLD);
}

void Plot::Axes(const std::string& x, const std::string& y, const std::string& y2) {
  xLabel_ = x;
  yLabel_ = y;
  y2Label_ = y2;
}

void Plot::Clear() {
  curves_.clear();
  redraw();
}

void Plot::Add(Curve curve) {
  curves_.push_back(std::move(curve));
  redraw();
}

std::vector<double> Plot::Ticks(double& lo, double& hi, int count) {
  if (!(hi > lo)) {
    const double pad = std::fabs(lo) > 0 ? 0.1 * std::fabs(lo) : 1;
    lo -= pad;
    hi += pad;
  }
  const double raw = (hi - lo) / std::max(1, count);
  const double power = std::pow(10, std::floor(std::log10(raw)));
  double step = power;
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (m * power >= raw) {
      step = m * power;
      break;
    }
  lo = std::floor(lo / step + 1e-9) * step;
  hi = std::ceil(hi / step - 1e-9) * step;
  std::vector<double> ticks;
  for (double t = lo; t <= hi + 0.5 * step; t += step) ticks.push_back(std::fabs(t) < 1e-12 * step ? 0 : t);
  return ticks;
}

void Plot::Range(bool right, double& lo, double& hi) const {
  lo = HUGE_VAL;
  hi = -HUGE_VAL;
  for (const Curve& c : curves_) {
    if (c.right != right) continue;
    for (double v : c.y)
      if (std::isfinite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
  }
  if (lo > hi) lo = 0, hi = 1;
}

namespace {

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

void Plot::draw() {
  draw_box();
  draw_label();
  fl_font(FL_HELVETICA, 11);
  const bool twoAxes = std::any_of(curves_.begin(), curves_.end(), [](const Curve& c) { return c.right; });
  const int left = x() + 58, right = x() + w() - (twoAxes ? 58 : 14), top = y() + 34, bottom = y() + h() - 34;
  if (right - left < 40 || bottom - top < 30) return;

  double x0 = HUGE_VAL, x1 = -HUGE_VAL;
  for (const Curve& c : curves_)
    for (double v : c.x)
      if (std::isfinite(v)) x0 = std::min(x0, v), x1 = std::max(x1, v);
  if (x0 > x1) x0 = 0, x1 = 1;
  double y0, y1, r0, r1;
  Range(false, y0, y1);
  Range(true, r0, r1);
  const std::vector<double> xt = Ticks(x0, x1, 6), yt = Ticks(y0, y1, 5), rt = Ticks(r0, r1, 5);
  auto X = [&](double v) { return left + int(std::lround((v - x0) / (x1 - x0) * (right - left))); };
  auto Y = [&](double v, bool r) {
    const double a = r ? r0 : y0, b = r ? r1 : y1;
    return bottom - int(std::lround((v - a) / (b - a) * (bottom - top)));
  };

  // Grid, ticks and numbers.
  fl_color(fl_rgb_color(225, 225, 225));
  for (double t : xt) fl_line(X(t), top, X(t), bottom);
  for (double t : yt) fl_line(left, Y(t, false), right, Y(t, false));
  fl_color(FL_BLACK);
  fl_rect(left, top, right - left + 1, bottom - top + 1);
  for (double t : xt) {
    fl_line(X(t), bottom, X(t), bottom + 4);
    fl_draw(Number(t).c_str(), X(t) - 20, bottom + 5, 40, 12, FL_ALIGN_CENTER);
  }
  for (double t : yt) {
    fl_line(left - 4, Y(t, false), left, Y(t, false));
    fl_draw(Number(t).c_str(), left - 50, Y(t, false) - 6, 44, 12, FL_ALIGN_RIGHT);
  }
  if (twoAxes)
    for (double t : rt) {
      fl_line(right, Y(t, true), right + 4, Y(t, true));
      fl_draw(Number(t).c_str(), right + 6, Y(t, true) - 6, 50, 12, FL_ALIGN_LEFT);
    }
  fl_draw(xLabel_.c_str(), left, bottom + 18, right - left, 14, FL_ALIGN_CENTER);
  fl_draw(90, yLabel_.c_str(), x() + 12, (top + bottom) / 2 + int(fl_width(yLabel_.c_str()) / 2));
  if (twoAxes) fl_draw(270, y2Label_.c_str(), x() + w() - 10, (top + bottom) / 2 - int(fl_width(y2Label_.c_str()) / 2));

  // Curves, clipped to the frame.
  fl_push_clip(left, top, right - left + 1, bottom - top + 1);
  for (const Curve& c : curves_) {
    fl_color(c.color);
    fl_line_style(FL_SOLID, c.marker ? 1 : 2);
    if (c.marker) {
      for (size_t i = 0; i < c.x.size() && i < c.y.size(); ++i)
        if (std::isfinite(c.y[i])) fl_pie(X(c.x[i]) - 4, Y(c.y[i], c.right) - 4, 9, 9, 0, 360);
      continue;
    }
    fl_begin_line();
    for (size_t i = 0; i < c.x.size() && i < c.y.size(); ++i) {
      if (!std::isfinite(c.y[i])) {
        fl_end_line();
        fl_begin_line();
        continue;
      }
      fl_vertex(X(c.x[i]), Y(c.y[i], c.right));
    }
    fl_end_line();
  }
  fl_line_style(0);
  fl_pop_clip();

  // Legend: one row between the title and the frame, clear of the curves.
  int lx = left;
  const int ly = y() + 19;
  for (const Curve& c : curves_) {
    if (c.label.empty()) continue;
    fl_color(c.color);
    if (c.marker)
      fl_pie(lx + 6, ly + 2, 9, 9, 0, 360);
    else
      fl_rectf(lx, ly + 5, 20, 3);
    fl_color(FL_BLACK);
    fl_draw(c.label.c_str(), lx + 24, ly + 10);
    lx += 24 + int(fl_width(c.label.c_str())) + 12;
  }
}
