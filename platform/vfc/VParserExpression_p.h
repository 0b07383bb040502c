#pragma once

// One step of a prepared expression, run on a stack of doubles.
struct VParserInstruction {
    enum Op : unsigned char {
        Const, Name, Neg, Add, Sub, Mul, Div, Pow, Abs, Int, Round, Sqrt, Min, Max, Pi
    };
    unsigned char op;
    int arg;      // name index, or argument count of min and max
    int position; // where the step stands in the text, for errors
    double value; // the constant
};
