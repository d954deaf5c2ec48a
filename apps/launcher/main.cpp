// korvell-launcher: the development host. It stands in for the platform's app:
// builds or reads a launch record, hands it to the module and prints what the
// module sends back.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") != 0) {
            std::fprintf(stderr, "korvell-launcher: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    std::puts("korvell-launcher: no game is built yet; exiting");
    return 0;
}
