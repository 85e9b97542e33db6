/*
 * Starts the game under the web page's runner, passing its entry point.
 */
#include "platform/web/page.h"
#include "program/program.h"

int main(int argc, char** argv) { return plat::web::Run(argc, argv, takro::TAKROMAIN); }
