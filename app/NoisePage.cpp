#include "app/NoisePage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Constants.h"
#include "geometry/Sections.h"
#include "noise/Tonal.h"

namespace {

Fl_Value_Input* Number(int x, int y, int w, const char* label, double value, const char* tip) {
  Fl_Value_Input* v = new Fl_Value_Input(x, y, w, 20, label);
  v->value(value);
  v->labelsize(13);
  v->tooltip(tip);
  return v;
}

const Fl_Color kBoth = fl_rgb_color(30, 90, 200), kLoading = fl_rgb_color(220, 90, 20),
               kThickness = fl_rgb_color(120, 120, 120);

}  // namespace

NoisePage::NoisePage(int X, int Y, int W, int H) : Fl_Group(X, Y, W, H, "Noise") {
  labelsize(15);
  Distance = Number(X + 110, Y + 8, 60, "Listener at [m]", 0,
                    "Distance of the listener from the propeller's centre [m] (0: four diameters)");
  Angle = Number(X + 270, Y + 8, 50, "angle [deg]", 90,
                 "Angle of the listener from the flight axis ahead [deg]: 0 ahead, 90 in the plane of rotation");
  Harmonics = Number(X + 400, Y + 8, 40, "harmonics", 10, "Harmonics of the blade-passing frequency, 1 to 200");
  ListenButton = new Fl_Button(X + 460, Y + 8, 80, 20, "Listen");
  ListenButton->labelfont(FL_HELVETICA_BOLD);
  ListenButton->tooltip("The tones of the blade the Performance page shows, at the listener");
  ListenButton->callback([](Fl_Widget* w, void*) { static_cast<NoisePage*>(w->parent())->Listen(); });
  Note = new Fl_Box(X + 4, Y + 32, W - 8, 16, "Press Compute (or open a blade on the Performance page), then Listen");
  Note->labelsize(12);
  Note->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_CLIP);
  const int half = (W - 12) / 2, top = Y + 52;
  Spectrum = new Plot(X + 4, top, half, H - 56, "Tones at the listener");
  Spectrum->Axes("f [Hz]", "SPL [dB]");
  Spectrum->tooltip("Sound pressure level of each tone (dB re 20 uPa): both parts, the loading's and the thickness'");
  Directivity = new Plot(X + 8 + half, top, half, H - 56, "Directivity");
  Directivity->Axes("angle from the axis ahead [deg]", "dB(A)");
  Directivity->tooltip("The A-weighted level of all tones at the listener's distance, from ahead (0) to behind (180)");
  resizable(new Fl_Box(X + 4, top, W - 8, H - 56));
  end();
}

bool NoisePage::Listen() {
  Blade blade;
  OperatingPoint point;
  Input in;
  const auto tell = [this](const std::string& text) {
    note_ = text;
    Note->copy_label(note_.c_str());
    Note->redraw();
  };
  if (!Source || !Source(blade, point, in)) {
    tell("There is no blade to listen to: press Compute, or open a blade on the Performance page");
    return false;
  }
  AirfoilShape shape;
  std::string why;
  if (!CaseAirfoil(in, true, shape, why)) {
    tell("The airfoil can't be read: " + why);
    return false;
  }
  const double distance = Distance->value() > 0 ? Distance->value() : 4 * 2 * blade.R;
  const int harmonics = int(std::clamp(std::round(Harmonics->value()), 1.0, 200.0));
  if (!(distance > blade.R) || !(Angle->value() >= 0 && Angle->value() <= 180)) {
    tell("The listener has to be beyond the propeller's radius, at an angle from 0 to 180 deg");
    return false;
  }
  const NoiseBlade noise = MakeNoiseBlade(blade, point, shape);
  const Listener at{distance, Angle->value() * kPi / 180};
  const std::vector<Tone> tones = Tones(point, noise, harmonics, double(in.rho), double(in.Vcritical), at);
  // Bars: a band from the axis' floor up to each tone's level, a third of a
  // blade-passing frequency wide.
  Spectrum->Clear();
  double floor = HUGE_VAL;
  for (const Tone& t : tones)
    for (double p : {t.total, t.loading, t.thickness})
      if (p > 0) floor = std::min(floor, Spl(p));
  floor = std::isfinite(floor) ? 10 * std::floor(floor / 10) : 0;
  const double width = tones.empty() ? 1 : 0.75 * tones.front().f;
  Plot::Curve bars[3] = {{"both", {}, {}, kBoth}, {"loading", {}, {}, kLoading}, {"thickness", {}, {}, kThickness}};
  for (const Tone& t : tones) {
    const double levels[3] = {Spl(t.total), Spl(t.loading), Spl(t.thickness)};
    for (int k = 0; k < 3; ++k) {
      const double left = t.f + (k - 1.5) * width / 3, right = left + width / 3;
      const double top = std::isfinite(levels[k]) ? levels[k] : floor;
      // One bar a step of the band, with silent steps between bars.
      for (double x : {left, right}) {
        bars[k].x.push_back(x);
        bars[k].y.push_back(floor);
        bars[k].y2.push_back(top);
      }
      bars[k].x.push_back(right);
      bars[k].y.push_back(NAN);
      bars[k].y2.push_back(NAN);
    }
  }
  for (Plot::Curve& c : bars) Spectrum->Add(c);
  Directivity->Clear();
  Plot::Curve level{"dB(A)", {}, {}, kBoth};
  for (int deg = 0; deg <= 180; deg += 5) {
    const double A = OverallLevel(
        Tones(point, noise, harmonics, double(in.rho), double(in.Vcritical), {distance, deg * kPi / 180}), true);
    level.x.push_back(deg);
    level.y.push_back(std::isfinite(A) ? A : NAN);
  }
  // Near the axis the tones vanish: what lies 60 dB under the loudest is left out.
  const double loudest =
      *std::max_element(level.y.begin(), level.y.end(), [](double a, double b) { return !(a >= b) && !std::isnan(b); });
  for (double& y : level.y)
    if (!(y >= loudest - 60)) y = NAN;
  Directivity->Add(level);
  Directivity->Add({"listener", {Angle->value()}, {OverallLevel(tones, true)}, FL_BLACK, false, true});
  char text[240];
  std::snprintf(text, sizeof text, "At %.3g m, %.0f deg: %.1f dB, %.1f dB(A); first tone %.1f dB at %.0f Hz%s",
                distance, Angle->value(), OverallLevel(tones, false), OverallLevel(tones, true),
                tones.empty() ? 0.0 : Spl(tones.front().total), tones.empty() ? 0.0 : tones.front().f,
                point.rotors.size() == 2 ? " (a pair: its interaction tones are not in them)" : "");
  tell(text);
  Spectrum->redraw();
  Directivity->redraw();
  return true;
}
