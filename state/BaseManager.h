#pragma once
// The base of the process-wide managers: hooks the application root calls at
// start-up, once per frame and at the end. All three do nothing here.

class BaseManager {
public:
    virtual ~BaseManager() = default;
    virtual void OnInit() {}
    virtual void OnDestroy() {}
    virtual void Update() {}
};
