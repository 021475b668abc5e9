// Model letters, parameter layouts and the parameter vector.
#include <gtest/gtest.h>

#include <stdexcept>

#include "models/ModelKind.h"
#include "models/ParameterVector.h"

namespace vesk {
namespace {

struct LayoutRow {
    char letter;
    int diffusionSlot;
    std::vector<int> countsByComponents;  // parameter count for 1, 2, ... components
};

const LayoutRow kLayouts[] = {
    {'H', 5, {5}},
    {'P', 5, {5}},
    {'S', 6, {6}},
    {'R', 7, {7}},
    {'N', 7, {7, 10, 13, 16}},
    {'C', 5, {5, 8, 11, 14}},
    {'M', 6, {6}},
    {'O', 5, {5}},
    {'D', 5, {5}},
};

TEST(ModelKind, LayoutOfEveryModel) {
    for (const LayoutRow& row : kLayouts) {
        SCOPED_TRACE(row.letter);
        const auto kind = ModelKindFromLetter(row.letter);
        ASSERT_TRUE(kind.has_value());
        EXPECT_EQ(ModelLetter(*kind), row.letter);
        EXPECT_EQ(DiffusionSlot(*kind), row.diffusionSlot);
        EXPECT_EQ(MaxComponents(*kind), static_cast<int>(row.countsByComponents.size()));
        for (std::size_t nc = 1; nc <= row.countsByComponents.size(); ++nc) {
            const int count = row.countsByComponents[nc - 1];
            EXPECT_EQ(ParameterCount(*kind, static_cast<int>(nc)), count);
            EXPECT_EQ(ComponentCountFromParameters(*kind, count), static_cast<int>(nc));
        }
        EXPECT_THROW(ParameterCount(*kind, 0), std::invalid_argument);
        EXPECT_THROW(ParameterCount(*kind, static_cast<int>(row.countsByComponents.size()) + 1),
                     std::invalid_argument);
    }
}

TEST(ModelKind, LettersAreCaseInsensitiveAndOthersRejected) {
    EXPECT_EQ(ModelKindFromLetter('n'), ModelKind::N);
    EXPECT_EQ(ModelKindFromLetter('d'), ModelKind::D);
    for (char c : {'A', 'Z', 'x', ' ', '\0', '7'}) EXPECT_FALSE(ModelKindFromLetter(c).has_value()) << c;
}

struct SlotRow {
    ModelKind kind;
    int component;
    ComponentSlots slots;
};

TEST(ModelKind, ComponentSlots) {
    const SlotRow rows[] = {
        {ModelKind::N, 1, {1, 2, 7}},    {ModelKind::N, 2, {8, 9, 10}},   {ModelKind::N, 3, {11, 12, 13}},
        {ModelKind::N, 4, {14, 15, 16}}, {ModelKind::C, 1, {1, 2, 5}},    {ModelKind::C, 2, {6, 7, 8}},
        {ModelKind::C, 3, {9, 10, 11}},  {ModelKind::C, 4, {12, 13, 14}}, {ModelKind::S, 1, {1, 2, 6}},
        {ModelKind::M, 1, {1, 2, 6}},    {ModelKind::R, 1, {1, 2, 7}},    {ModelKind::H, 1, {1, 2, 5}},
    };
    for (const SlotRow& row : rows) {
        const ComponentSlots s = SlotsOfComponent(row.kind, row.component);
        EXPECT_EQ(s.amplitude, row.slots.amplitude) << ModelLetter(row.kind) << row.component;
        EXPECT_EQ(s.svedberg, row.slots.svedberg) << ModelLetter(row.kind) << row.component;
        EXPECT_EQ(s.diffusion, row.slots.diffusion) << ModelLetter(row.kind) << row.component;
    }
    EXPECT_THROW(SlotsOfComponent(ModelKind::S, 2), std::invalid_argument);
    EXPECT_THROW(SlotsOfComponent(ModelKind::N, 5), std::invalid_argument);
}

TEST(ParameterVector, ForModelSetsTheLayout) {
    const ParameterVector p = ParameterVector::ForModel(ModelKind::N, 3);
    EXPECT_EQ(p.count, 13);
    EXPECT_EQ(p.components, 3);
    EXPECT_EQ(p.diffusionSlot, 7);
    EXPECT_TRUE(p.estimate.empty());
    for (int i = 1; i <= kMaxParameters; ++i) EXPECT_EQ(p.values[i], 0.0);
    EXPECT_THROW(ParameterVector::ForModel(ModelKind::O, 2), std::invalid_argument);
}

TEST(ParameterVector, EstimatedListIsSortedAndChecked) {
    ParameterVector p = ParameterVector::ForModel(ModelKind::C, 2);
    EXPECT_EQ(p.SetEstimated({8, 2, 1, 2}), "");
    EXPECT_EQ(p.estimate, (std::vector<int>{1, 2, 8}));
    EXPECT_TRUE(p.IsEstimated(8));
    EXPECT_FALSE(p.IsEstimated(3));
    EXPECT_EQ(p.SetEstimated({1, 9}), "parameter 9 is not a parameter of model C (1 to 8)");
    EXPECT_EQ(p.estimate, (std::vector<int>{1, 2, 8}));  // unchanged
    p.EstimateAll();
    EXPECT_EQ(p.estimate.size(), 8u);
}

}  // namespace
}  // namespace vesk
