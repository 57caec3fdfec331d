#pragma once
// A panel that can be opened without its way back (the privacy policy shown from the cover's first
// run, where there is nothing to return to). ButtonPanel calls it when told to remove the return.
class RemovableReturn {
  public:
    virtual ~RemovableReturn() = default;
    virtual void RemoveReturn() = 0;
};
