#include "core/params/ParamChoices.h"

#include "core/params/ParamTable.h"

ParamChoices::ParamChoices()
{
    m_selected.fill(kNone);
}

int ParamChoices::selected(int param) const
{
    return m_selected.at(static_cast<size_t>(param));
}

void ParamChoices::select(int param, int index)
{
    const bool inList = index >= 0 && index < ParamTable::choices(param).size();
    m_selected.at(static_cast<size_t>(param)) = inList ? index : kNone;
}

ParamBlock ParamChoices::collect() const
{
    ParamBlock block{};
    for (int param = 0; param < kParamCount; ++param) {
        const int index = selected(param);
        if (index != kNone)
            block[static_cast<size_t>(param)] = ParamTable::byteForChoice(param, index);
    }
    return block;
}

void ParamChoices::apply(const ParamBlock &block)
{
    for (int param = 0; param < kParamCount; ++param)
        select(param, ParamTable::choiceForByte(param, block[static_cast<size_t>(param)], selected(param)));
}

int ParamChoices::firstForeignByte(const ParamBlock &block)
{
    for (int param = 0; param < kParamCount; ++param) {
        const quint8 byte = block[static_cast<size_t>(param)];
        if (byte != 0 && ParamTable::choiceForByte(param, byte, kNone) == kNone)
            return param;
    }
    return kNone;
}
