#pragma once

// Prints "relation_parse records=... ms=... mb=...": the parse of the built-in relation table.
void runRelationParseBench();
