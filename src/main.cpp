#include "platform/term/terminal.h"
#include "program/program.h"

int main(int argc, char** argv) { return plat::term::Run(argc, argv, takro::TAKROMAIN); }
