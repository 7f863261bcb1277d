#pragma once
// The one way into curses, for the terminal front end's files only: the wide-character API.
#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
