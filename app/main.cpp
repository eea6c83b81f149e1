/*
 * Passes the words after the program's name to Main.
 */
#include "app/commands.hpp"

int main(int argc, char** argv) { return chipfall::app::Main({argv + 1, argv + argc}); }
