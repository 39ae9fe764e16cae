// The one point type of the blade and everything drawn or written from it.
#pragma once

struct Point2 {
  double x, y;
};

struct Point3 {
  double x, y, z;
};
