/*
 * Holds a non-owning pointer to the installed port, with a static null port behind it; Install
 * returns the previous pointer so a caller can put it back.
 */
#include "game/core/BattlePort.h"

#include "game/core/NullBattlePort.h"

namespace Kestrel {

namespace {
NullBattlePort nullPort;
BattlePort* installed = nullptr;
}  // namespace

BattlePort& BattlePort::Current() {
    return installed ? *installed : nullPort;
}

BattlePort* BattlePort::Install(BattlePort* port) {
    BattlePort* previous = installed;
    installed = port;
    return previous;
}

}  // namespace Kestrel
