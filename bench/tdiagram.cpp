// The T-diagram editor's per-change work: the docking pass and a full
// redraw, on diagrams of 100, 1,000 and 10,000 elements.  A diagram is made
// of groups of nine elements as people draw them: a source program, a
// compiler on the machine and the program it produces, that program run on
// an interpreter between an input and an output file, and a comment; the
// groups lie on a grid.  The pass is measured as it runs after a change
// (validating every dock and trying every rule); the redraw paints every
// element on a raster canvas of 2000 x 2000 pixels (a window's worth; the
// rest is clipped) and on a recording-free vector canvas.
#include <benchmark/benchmark.h>

#include <cmath>

#include "ostrel/diagram_docking.h"
#include "ostrel/diagram_graph.h"
#include "ostrel/tdiagram.h"
#include "raster/qpainter_canvas.h"

namespace {

using namespace ludrix;
using namespace ludrix::ostrel;

constexpr int c = kUnit;

void Build(TDiagram& d, int elements) {
  const LanguageIndex java = d.FindLanguage("Java"), bc = d.FindLanguage("Java Bytecode"),
                      m = d.FindLanguage("Binary Executables");
  const int groups = std::max(1, elements / 9);
  const int columns = static_cast<int>(std::ceil(std::sqrt(groups)));
  for (int g = 0; g < groups; ++g) {
    const int x = (g % columns) * 12 * c, y = (g / columns) * 6 * c + c;
    AProgram* source = d.AddProgram("Test");
    source->X = x, source->Y = y, source->Language = java, source->Filename = "Test.java";
    ACompiler* javac = d.AddCompiler("");
    javac->X = x + c, javac->Y = y + c, javac->InputLanguage = java, javac->OutputLanguage = bc;
    javac->WrittenIn = m, javac->RunningOn = "M", javac->Filename = "javac %InFile";
    AProgram* result = d.AddProgram("Test");
    result->X = x + 4 * c, result->Y = y, result->Language = bc, result->Filename = "Test.class";
    AProgram* run = d.AddProgram("Test");
    run->X = x + 7 * c, run->Y = y, run->Language = bc, run->Filename = "Test.class %InFile %OutFile";
    AInterpreter* java_vm = d.AddInterpreter("");
    java_vm->X = x + 7 * c, java_vm->Y = y + 2 * c, java_vm->InputLanguage = bc, java_vm->WrittenIn = m;
    java_vm->RunningOn = "M", java_vm->Filename = "java -cp %InFilePath %InFileNoExtNoPath";
    AEA* in = d.AddEA("in");
    in->X = x + 6 * c, in->Y = y, in->Filename = "in.txt";
    AEA* out = d.AddEA("out");
    out->X = x + 8 * c, out->Y = y, out->Filename = "out.txt";
    AComment* note = d.AddComment("group " + std::to_string(g));
    note->X = x, note->Y = y - c;
  }
  d.RebuildOrder();
  DockingPass(d);
}

void DockingPassAfterAChange(benchmark::State& state) {
  TDiagram d;
  Build(d, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    d.Changed();
    DockIfDue(d);
  }
  state.counters["elements"] = static_cast<double>(d.ElementCount());
}
BENCHMARK(DockingPassAfterAChange)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void DockingPassFromNothing(benchmark::State& state) {
  TDiagram d;
  Build(d, static_cast<int>(state.range(0)));
  const std::string text = d.Serialise();
  for (auto _ : state) {
    state.PauseTiming();
    TDiagram fresh;
    fresh.LoadFromText(text, nullptr);
    state.ResumeTiming();
    DockingPass(fresh);
  }
}
BENCHMARK(DockingPassFromNothing)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void FullRedraw(benchmark::State& state) {
  TDiagram d;
  Build(d, static_cast<int>(state.range(0)));
  QPainterCanvas canvas(2000, 2000);
  TDiagramGraph graph(d, canvas);
  graph.Select(d.Programs[0]->Handle);  // with the hints of one selected element
  for (auto _ : state) {
    canvas.brush = Brush{kWhite, BrushStyle::Solid};
    canvas.FillRect({0, 0, 2000, 2000});
    graph.Paint(canvas);
    benchmark::DoNotOptimize(canvas.Image());
  }
}
BENCHMARK(FullRedraw)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
