#include "cli/ConsoleEnd.h"

// Hosts without console control events: nothing to turn into a cancel.
ConsoleEnd::ConsoleEnd(Clock &)
{
}

ConsoleEnd::~ConsoleEnd() = default;
