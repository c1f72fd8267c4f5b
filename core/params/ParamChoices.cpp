#include "core/params/ParamChoices.h"

#include "core/params/ParamTable.h"

ParamChoices::ParamChoices()
{
    m_selected.fill(kNone);
}

ParamChoices ParamChoices::forNewFile()
{
    // In block order, as the lists show them.
    static const char *const kNewFile[kParamCount] = {
        "8 kHz",         // Drive Frequency
        "1 kHz",         // Neutral Brake Frequency
        "1 kHz",         // Brake frequency
        "0%",            // Initial Speed
        "0%",            // Neutral Brake
        "0%",            // Initial Brake
        "100%",          // Full Brake
        "100%",          // Forward Speed
        "50%",           // Reverse Speed
        "N/F/B",         // Operation Mode
        "3.2V/Cell",     // Cut Off Voltage
        "0 deg",         // Boost Timing
        "1000",          // Boost Start RPM
        "10000",         // Boost End RPM
        "Off",           // Throttle Boost Control
        "Full throttle", // Turbo Activation
        "0 deg",         // Turbo Timing
        "10000",         // Turbo Start RPM
        "1 deg/0.1s",    // Turbo On Slope
        "1 deg/0.1s",    // Turbo Off Slope
        "Off",           // Turbo Start Time
        "Off",           // Turbo Off Time
        "Off",           // Rev Limiter
        "5%",            // FZ Adjust
    };
    ParamChoices choices;
    for (int param = 0; param < kParamCount; ++param)
        choices.select(param, ParamTable::findChoice(param, QLatin1String(kNewFile[param])));
    return choices;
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

QList<int> ParamChoices::unchosen() const
{
    QList<int> params;
    for (int param = 0; param < kParamCount; ++param) {
        if (selected(param) == kNone)
            params << param;
    }
    return params;
}

QList<int> ParamChoices::differences(const ParamChoices &other) const
{
    QList<int> params;
    for (int param = 0; param < kParamCount; ++param) {
        if (selected(param) != other.selected(param))
            params << param;
    }
    return params;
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
