#include "platform/web/page.h"
#include "play/play.h"

int main(int argc, char** argv) { return plat::web::Run(argc, argv, takro::TAKROMAIN); }
