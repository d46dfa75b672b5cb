key 1e10
inputs key 1e10
