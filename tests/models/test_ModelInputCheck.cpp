// The check of the conditions the model formulas need.
#include <gtest/gtest.h>

#include <cmath>

#include "ModelTestFixtures.h"
#include "models/ModelInputCheck.h"

namespace vesk {
namespace {

using namespace vesk::testing;

TEST(ModelInputProblem, NamesTheFirstProblem) {
    const ModelContext context = TypicalContext();
    const TraceContext trace = TypicalTrace();
    EXPECT_EQ(ModelInputProblem(context, TypicalParameters(ModelKind::N, 2), trace), "");
    struct Row {
        ModelKind kind;
        int slot;
        double value;
        const char* message;
    };
    const Row rows[] = {
        {ModelKind::C, 4, 0.0, "the meniscus radius must be positive"},
        {ModelKind::N, 5, 5.8, "the bottom radius must lie beyond the meniscus radius"},
        {ModelKind::N, 9, -1e-6, "the Svedberg coefficient of component 2 must be positive"},
        {ModelKind::H, 5, 0.0, "the diffusion coefficient of component 1 must be positive"},
        {ModelKind::O, 2, NAN, "the Svedberg coefficient of component 1 must be positive"},
    };
    for (const Row& row : rows) {
        ParameterVector p = TypicalParameters(row.kind, row.kind == ModelKind::N ? 2 : 1);
        p.values[row.slot] = row.value;
        EXPECT_EQ(ModelInputProblem(context, p, trace), row.message);
    }
    TraceContext early = trace;
    early.scanStartTime = 0;
    EXPECT_EQ(ModelInputProblem(context, TypicalParameters(ModelKind::S), early),
              "the start time of the trace must be positive");
    ParameterVector odd = TypicalParameters(ModelKind::N);
    odd.count = 9;
    EXPECT_EQ(ModelInputProblem(context, odd, trace), "model N has no layout with 9 parameters");
}

}  // namespace
}  // namespace vesk
