#pragma once

#include "core/params/ParamBlock.h"

#include <array>

// What the 24 lists of the parameter window show: one selected choice per
// parameter, or none (-1). Converts to and from a parameter block the way the
// window does, so the command line edits files exactly as the window would.
class ParamChoices
{
public:
    static constexpr int kNone = -1;

    // Fresh lists: nothing selected.
    ParamChoices();

    int selected(int param) const;
    // An index outside the parameter's list leaves it without a selection.
    void select(int param, int index);

    // A parameter without a selection is stored as 0.
    ParamBlock collect() const;
    void apply(const ParamBlock &block);

    // The first parameter whose byte is neither one of its choices nor the 0
    // stored for a list without a selection, or kNone: a block that has one
    // came from some other kind of file.
    static int firstForeignByte(const ParamBlock &block);

private:
    std::array<int, kParamCount> m_selected;
};
