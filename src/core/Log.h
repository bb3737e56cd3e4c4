#pragma once

#include "core/String.h"

// Appends one time-stamped entry to the day's file in the folder "Log" ("Log\2005_07_04.txt"): a line
// break, HH:MM:SS, a tab, the message and a space. Without that folder nothing is written. Never fails
// visibly; callable before anything else exists.
void WriteLog(const String& message);
