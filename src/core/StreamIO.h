#pragma once

#include "core/ReadStream.h"
#include "core/String.h"
#include "core/WriteStream.h"

// A String on a stream: a signed 32-bit little-endian length, then exactly that many bytes, no terminator.

// Non-zero when both the length and the text were taken.
int WriteString(WriteStream& stream, const String& text);

// A length that cannot be read counts as 0; a length below 1 leaves text as it was. A stream that ends early
// gives the bytes it had. Memory grows with the bytes that actually arrive, never with the stated length.
// Returns 1 when the length and all the bytes it announced were read.
int ReadString(ReadStream& stream, String& text);

// Reads length bytes and raises the process-wide read-error flag when fewer arrive (a stream that is not open
// delivers nothing, so reading from it raises the flag too). Returns 1 when all bytes arrived. Image loaders
// clear the flag, read a whole file this way and test it once at the end.
int CheckedRead(ReadStream& stream, void* destination, int length);
void ClearReadError();
int ReadErrorOccurred();
