#include "app/startup.h"

int main(int argc, char** argv) { return monopx::run_program(argc, argv); }
