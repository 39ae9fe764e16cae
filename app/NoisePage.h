// The "Noise" page: what the blade the Performance page shows sounds like
// at a listener (the design at its design point, or an opened blade at the
// form's speed): the spectrum of its tones and its directivity.
#pragma once
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Value_Input.H>

#include <functional>
#include <string>

#include "analysis/Analysis.h"
#include "app/Plot.h"
#include "blade/Blade.h"
#include "io/Input.h"

class NoisePage : public Fl_Group {
 public:
  NoisePage(int X, int Y, int W, int H);

  // The blade, its operating point and case to listen to; false when there
  // is none (the page says so).
  std::function<bool(Blade&, OperatingPoint&, Input&)> Source;
  // Listens with the inputs; false (and told on the page) when it can't.
  bool Listen();

  Fl_Value_Input *Distance, *Angle, *Harmonics;
  Fl_Button* ListenButton;
  Fl_Box* Note;
  Plot* Spectrum;     // the tones at the listener, as bars
  Plot* Directivity;  // dB(A) over the angle at the listener's distance

 private:
  std::string note_;
};
