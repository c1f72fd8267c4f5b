#pragma once

// One device kind's update: asks for the file, sends it and ends the way every
// update ends. Run holds the calling thread until the update is over.
class UpdateProcedure
{
public:
    virtual ~UpdateProcedure();

    virtual void Run() = 0;
};
