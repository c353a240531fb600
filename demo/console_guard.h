#pragma once

// Makes console lines that cannot be written harmless: they are lost, and the
// program goes on. Called once, first thing in the entry.
void guardConsoleStreams();
