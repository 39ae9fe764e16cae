// The 3D view of the designed blades: a modal OpenGL window that the mouse
// turns (left: about the view axis, middle: about x and y), moves (right)
// and zooms (wheel), with a menu to print it.
#pragma once
#include <FL/Fl_Gl_Window.H>
#include <FL/Fl_Window.H>

#include "io/Input.h"
#include "solver/Propeller.h"

class cube_box : public Fl_Gl_Window {
 public:
  double angle_z = 0, angle_x = 0, angle_y = 0;  // [deg]
  double last_x = 0, last_y = 0;                 // pointer at the last press or drag step
  double shift_x = 0, shift_y = 0;
  double zoom = 1;
  int nSec = 0;
  Param* params = nullptr;

  cube_box(int x, int y, int w, int h, const char* label = nullptr) : Fl_Gl_Window(x, y, w, h, label) {}
  ~cube_box() override {}
  void draw() override;
  int handle(int event) override;
};

extern Fl_Window* form;
extern cube_box* cube;

// Opens the view of the current design (Prop's sections) and returns at once;
// the view is modal, so the main window waits until it is closed.
int Visualise(Input& in, Param* params);
void drawpanel(int, int n, Param*);
void drawcube(int);
void print_cb(Fl_Widget*, void*);
