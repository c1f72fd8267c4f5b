/*
 * Gives MonitorView its defaulted destructor, defined here rather than in the header.
 */
#include "app/MonitorView.h"

MonitorView::~MonitorView() = default;
