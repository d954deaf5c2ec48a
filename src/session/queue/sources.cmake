list(APPEND KORVELL_SESSION_SOURCES queue/GameCommandExecuter.cpp queue/QueueManager.cpp)
list(APPEND KORVELL_SESSION_DEPS Korvell::Networking)
