#pragma once

// Prints "paint page=K us=<mean>" for K = 0..7: the editor's paint pass on each page, drawn
// headless, with a timer tick before each pass as the open window gets them.
void runPaintBench();
