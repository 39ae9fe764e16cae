#include "view3d/Visualise.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Printer.H>
#include <FL/gl.h>
#include <GL/glu.h>

#include "view3d/BladeGeometry.h"

extern Propeller Prop;

Fl_Window* form = nullptr;
cube_box* cube = nullptr;

namespace {
char Type = 'S';
int B = 0;
const float v0[3] = {0, 0, 0};
const float v1[3] = {1, 0, 0};
}  // namespace

void drawcube(int) {
  glColor3ub(0, 0, 255);
  glBegin(GL_LINE_LOOP);
  glVertex3fv(v0);
  glVertex3fv(v1);
  glEnd();
}

void drawpanel(int, int n, Param*) {
  for (const BladePanel& p : BladePanels(Prop, Type, B, n)) {
    glColor3ub(0, 0, 255);
    glBegin(GL_LINE_LOOP);
    for (const Vec3& v : p.v) glVertex3f(v.x, v.y, v.z);
    glEnd();
    if (p.rear) glColor3ub(255, 0, 0);
    else glColor3ub(225, 0, 0);
    glBegin(GL_POLYGON);
    for (const Vec3& v : p.v) glVertex3f(v.x, v.y, v.z);
    glEnd();
  }
}

void cube_box::draw() {
  if (!valid()) {
    glLoadIdentity();
    glViewport(0, 0, pixel_w(), pixel_h());
    glEnable(GL_DEPTH_TEST);
    glFrustum(-1, 1, -1, 1, 2, 10000);
    glTranslatef(0, 0, -2);
  }
  glClearColor(1, 1, 1, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  glTranslated(shift_x, shift_y, -2);
  glRotated(angle_z, 0, 0, 1);
  glRotated(angle_x, 1, 0, 0);
  glRotated(angle_y, 0, 1, 0);
  glScaled(zoom, zoom, zoom);
  drawpanel(1, nSec, params);
  drawcube(0);
  glPopMatrix();
}

// Every change asks for one repaint; an untouched view costs nothing.
int cube_box::handle(int event) {
  const double dx = Fl::event_x() - last_x;
  const double dy = Fl::event_y() - last_y;
  switch (event) {
    case FL_PUSH:
      last_x = Fl::event_x();
      last_y = Fl::event_y();
      return 1;
    case FL_ENTER:
      cursor(FL_CURSOR_CROSS);
      break;
    case FL_LEAVE:
      cursor(FL_CURSOR_DEFAULT);
      break;
    case FL_DRAG:
      if (Fl::event_state(FL_BUTTON2)) {
        angle_y += 0.5 * dx;
        angle_x += 0.5 * dy;
        last_x = Fl::event_x();
        last_y = Fl::event_y();
      } else if (Fl::event_state(FL_BUTTON1)) {
        angle_z += 0.5 * dx;
        last_x = Fl::event_x();
      } else if (Fl::event_state(FL_BUTTON3)) {
        shift_x += 0.02 * dx;
        shift_y -= 0.02 * dy;
        last_x = Fl::event_x();
        last_y = Fl::event_y();
      }
      redraw();
      return 1;
    case FL_MOUSEWHEEL:
      zoom += 0.1 * Fl::event_dy();
      redraw();
      break;
    default:
      break;
  }
  return Fl_Gl_Window::handle(event);
}

void print_cb(Fl_Widget*, void*) {
  Fl_Printer printer;
  Fl_Window* window = Fl::first_window();
  if (!window) return;
  if (printer.start_job(1) != 0) return;
  if (printer.start_page() != 0) return;
  printer.scale(0.5f, 0.5f);
  printer.print_widget(window, 0, 0);
  printer.end_page();
  printer.end_job();
}

int Visualise(Input& in, Param* params) {
  static Fl_Menu_Item items[] = {{"Print", 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
                                 {"Print window", 0, print_cb, nullptr, 0, 0, 0, 0, 0},
                                 {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
                                 {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0}};
  Type = in.PropType;
  B = BladesPerRotor(in.PropType, in.Blades);
  if (!form) {
    // One view window for the whole run, opened afresh each time.
    Fl_Group::current(nullptr);
    form = new Fl_Window(620, 630);
    cube = new cube_box(10, 20, 600, 600);
    Fl_Box* space = new Fl_Box(FL_NO_BOX, cube->x(), cube->y(), cube->w(), 350, nullptr);
    form->resizable(space);
    space->hide();
    Fl_Menu_Bar* bar = new Fl_Menu_Bar(0, 0, 60, 20);
    bar->box(FL_FLAT_BOX);
    bar->menu(items);
    form->end();
    form->set_modal();
    form->label("Visualise");
  }
  cube->angle_x = cube->angle_y = cube->angle_z = 0;
  cube->shift_x = cube->shift_y = 0;
  cube->last_x = cube->last_y = 0;
  cube->zoom = 1;
  cube->nSec = in.nSec;
  cube->params = params;
  form->show();
  cube->show();
  cube->redraw();
  return 0;
}
