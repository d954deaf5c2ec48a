/*
 * Ends a launch by logging its table, choosing the manager name by isPracticeTable because one
 * Initialize serves both entry interfaces.
 */
#include "games/ludo/launcher/LudoLaunchLog.h"

#include "common/debugger/Debug.h"
#include "games/ludo/launcher/Table.h"

namespace Korvell::Games::Ludo {

void LudoLaunchLog::Initialize(const Table& table) {
    Common::Debugger::Debug::Log(
        std::string(table.isPracticeTable ? "LudoPracticeGameManager" : "LudoGameManager") +
        " Initialize : the launch ends here; table : " + table.ToString());
}

}  // namespace Korvell::Games::Ludo
