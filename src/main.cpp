#include "platform/term/terminal.h"
#include "play/play.h"

int main(int argc, char** argv) { return plat::term::Run(argc, argv, takro::TAKROMAIN); }
