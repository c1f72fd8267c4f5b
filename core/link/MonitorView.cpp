/*
 * Defines the interface's virtual destructor out of line.
 */
#include "core/link/MonitorView.h"

MonitorView::~MonitorView() = default;
