#pragma once

class MonitorControl;
class UpdateHost;
class SerialSession;
struct PreparedTransfer;

// Everything an update procedure works on. The caller owns all of it; the
// procedure uses it on the caller's (the link) thread.
struct UpdateContext {
    SerialSession &session;
    UpdateHost &host;
    MonitorControl &monitor;
    // A transfer the caller has read and checked already: the procedure sends
    // it instead of asking for a file. Null: the user chooses the file.
    const PreparedTransfer *prepared = nullptr;
};
