/*
 * Builds the day's file name, opens that file for appending, buffers the stamp and the message,
 * and writes them out on Close. The file is opened and closed again for each entry.
 */
#include "core/Log.h"

#include "core/FileWriteStream.h"
#include "platform/LocalTime.h"

namespace
{
constexpr int LOG_BUFFER_SIZE = 4096;
} // namespace

void WriteLog(const String& message)
{
    const LocalTime date = LocalTime::Now();
    // Month and day are padded to two digits, so July gives "07".
    const String name = String("Log\\") + String(date.year, 10) + "_" + String(date.month, 10, 2) + "_" +
                        String(date.day, 10, 2) + ".txt";
    FileWriteStream stream(name.CStr(), LOG_BUFFER_SIZE, 1);
    if (!stream.IsOpen())
        return;
    const LocalTime time = LocalTime::Now();
    const String stamp = String("\r\n") + String(time.hour, 10, 2) + ":" + String(time.minute, 10, 2) + ":" +
                         String(time.second, 10, 2) + "\t";
    stream.Write(stamp.CStr(), stamp.Length());
    const String entry = message + " ";
    stream.Write(entry.CStr(), entry.Length());
    stream.Close();
}
