#pragma once

#include "core/params/ParamBlock.h"

#include <QList>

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

    // A choice for every parameter, as a new parameter file holds them: full
    // drive and brake power, forward and brake only, a cut-off for lithium
    // cells of 3.2 V, and every boost, turbo and limiter off.
    static ParamChoices forNewFile();

    int selected(int param) const;
    // An index outside the parameter's list leaves it without a selection.
    void select(int param, int index);

    // The parameters whose list shows no choice, in block order: a block
    // collected from them would store 0 there, which is no value of theirs or
    // not the value the user saw.
    QList<int> unchosen() const;
    // The parameters whose choice differs from other's, in block order.
    QList<int> differences(const ParamChoices &other) const;

    // A parameter without a selection is stored as 0.
    ParamBlock collect() const;
    void apply(const ParamBlock &block);

    // The first parameter whose byte is neither one of its choices nor the 0
    // stored for a list without a selection, or kNone: a block that has one
    // came from some other kind of file.
    static int firstForeignByte(const ParamBlock &block);

    bool operator==(const ParamChoices &other) const { return m_selected == other.m_selected; }
    bool operator!=(const ParamChoices &other) const { return !(*this == other); }

private:
    std::array<int, kParamCount> m_selected;
};
