#include "scandata/ShowStartFile.h"

#include <fstream>

#include "console/Console.h"
#include "console/ConsoleDialogue.h"
#include "scandata/ReadScanLine.h"
#include "scandata/ScanHeader.h"

namespace vesk {

bool ShowStartFile(Console& console, const std::string& fileName, char signalType) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return false;
    while (const std::optional<std::string> line = ReadScanLine(in)) {
        console.WriteLn(*line);
        if (IsScanHeaderLine(*line, signalType)) {
            if (const std::optional<std::string> first = ReadScanLine(in)) console.WriteLn(*first);
            break;
        }
    }
    return true;
}

char ReadEchoedKey(Console& console) {
    const std::uint8_t key = UpCase(console.ReadKey());
    if (key == 0) {
        console.ReadKey();
        console.WriteLn();
        return 0;
    }
    console.TextColor(White);
    if (key >= 32 && key != 127) console.WriteLn(std::string(1, static_cast<char>(key)));
    else console.WriteLn();
    return static_cast<char>(key);
}

}  // namespace vesk
