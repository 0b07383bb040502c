/*
 * Holds the out-of-line definition of the quantity parser's virtual destructor.
 */
#include "VMisureQuantitaParser.h"

VMisureQuantitaParser::~VMisureQuantitaParser() = default;
