// The window's small widget makers, shared by its pages.
#pragma once
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Value_Input.H>

#include "io/CaseFields.h"

Fl_Value_Input* Value(int x, int y, int w, int h, const char* label, double initial);
void Unit(int x, int y, int w, int h, const char* text);
Fl_Button* BoldButton(int x, int y, int w, int h, const char* label);
Fl_Round_Button* Radio(int x, int y, int w, int h, const char* label);
Fl_Check_Button* Check(int x, int y, int w, int h, const char* label, bool on);
// A page of the tabs; labelSize 0 keeps the toolkit's size.
Fl_Group* Page(const char* label, int labelSize);
// The input of a case field: its label, default value and tooltip from the
// field table, and its unit in a box to its right (width unitWidth).
Fl_Value_Input* FieldInput(const CaseField& field, int x, int y, int w, int h, int unitWidth = 35);
