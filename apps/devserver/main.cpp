// korvell-devserver: a development game server and REST service on loopback.
#include <cstdio>
#include <iostream>

#include "devserver/server/DevServer.h"
#include "devserver/server/ServerOptions.h"

// Parses the options, starts the server and runs it until Run returns. Help is tested before the
// options, so asking for it exits with 0 whatever Parse returned. Bad options exit with 2; a
// failed Start or a std::exception exits with 1. The address is printed only after Start succeeds
// and is flushed before Run.
int main(int argc, char** argv) {
    using Korvell::DevServer::DevServer;
    using Korvell::DevServer::ServerOptions;
    std::string error;
    bool help = false;
    auto options = ServerOptions::Parse(argc, argv, &error, &help);
    if (help) {
        std::cout << ServerOptions::Usage();
        return 0;
    }
    if (!options) {
        std::cerr << "korvell-devserver: " << error << "\n" << ServerOptions::Usage();
        return 2;
    }
    try {
        DevServer server(*options);
        if (!server.Start(&error)) {
            std::cerr << "korvell-devserver: " << error << "\n";
            return 1;
        }
        server.HandleSignals();
        std::cout << "korvell-devserver listening on " << server.ListeningAddress() << std::endl;
        server.Run();
    } catch (const std::exception& e) {
        std::cerr << "korvell-devserver: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
