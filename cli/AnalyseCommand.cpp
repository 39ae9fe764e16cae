#include "cli/AnalyseCommand.h"

#include <cstdio>

#include "analysis/Curve.h"
#include "cli/Common.h"
#include "io/PropType.h"
#include "study/Study.h"
#include "toolkit/convert.h"

int AnalyseCommand(const CliOptions& o) {
  CurveAxis axis;
  if (!o.J.empty() || !o.V.empty()) {
    StudyRange range;
    std::string error;
    if (!ParseStudyRange(o.J.empty() ? o.V : o.J, range, error)) {
      Error((o.J.empty() ? "--V " + o.V : "--J " + o.J) + ": " + error);
      return kExitUsage;
    }
    if (range.Count() > size_t(kMaxCurvePoints)) {
      Error((o.J.empty() ? "--V " + o.V : "--J " + o.J) + ": more than " + std::to_string(kMaxCurvePoints) +
            " points: make it coarser");
      return kExitUsage;
    }
    if (range.from < 0) {
      Error((o.J.empty() ? "--V " + o.V : "--J " + o.J) + ": has to start at 0 or above");
      return kExitUsage;
    }
    axis = {o.J.empty(), true, range.from, range.to, range.step};
  }
  double clMin = 0, clMax = 0;
  if (!o.stall.empty() && (std::sscanf(o.stall.c_str(), "%lf:%lf", &clMin, &clMax) != 2 || !(clMin < 0) ||
                           !(clMax > 0) || clMax > 10 || clMin < -10)) {
    Error("--stall " + o.stall + ": needs CLMIN:CLMAX, a negative and a positive lift coefficient within 10");
    return kExitUsage;
  }
  if (!WritableTarget(o.output, "the curves") || !WritableTarget(o.plot, "the plot")) return kExitRefused;
  Input in;
  if (!LoadCase(o, in)) return kExitRefused;
  static Propeller prop;
  DesignCheck check;
  if (!DesignCase(o, in, prop, check)) return kExitRefused;
  if (!check.analysed) {
    Error("the design gave no blade to analyse");
    return kExitDoubtful;
  }
  const Blade blade = DesignedBlade(in, prop);
  SectionModel model = CaseSectionModel(in);
  if (!o.stall.empty()) model.clMin = clMin, model.clMax = clMax;
  model.drag = check.drag;  // the check's XFOIL polars serve the curves too
  model.source = check.source;
  const BladeAnalysis analysis(blade, in, model);
  const std::vector<OperatingPoint> points = PerformanceCurve(analysis, double(in.n), axis);
  if (!Save(o.output, CurveCsv(points, in.PropType == 'D'), "the curves")) return kExitRefused;
  if (!o.plot.empty()) {
    std::string error;
    const std::string what = PropTypeCode(in.PropType, in.Blades) + ", D " + ShortNumber(in.Dprop, 4) + " m, n " +
                             ShortNumber(in.n, 5) + " 1/s";
    if (!PlotCurve(points, check.point, what, o.plot, error)) {
      Error(error);
      return kExitRefused;
    }
  }
  return Doubtful(prop, check) ? kExitDoubtful : kExitDone;
}
