/*
 * Defines the interface's virtual destructor out of line, in one place.
 */
#include "cli/CliCommand.h"

CliCommand::~CliCommand() = default;
