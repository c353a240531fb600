#include "console_guard.h"

// Where there is no SIGPIPE and a closed standard handle is never reused for
// a file, a failed console write is harmless already.
void guardConsoleStreams() {}
