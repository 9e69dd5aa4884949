#pragma once
// The two demo games of the replay mode ([P]), the same texts the demo chess
// show carries as move files: demo 1 a complete game with three title lines,
// demo 2 a five-move problem whose position is a figure list section "#02".

#include <string>

namespace chess {

// Demo 1 or 2 as UTF-8 text with LF line ends; empty for another number.
std::string demoGame(int number);
// The position of demo 2 as a figure list ("#02" … "#0").
std::string demoProblemFigures();

} // namespace chess
