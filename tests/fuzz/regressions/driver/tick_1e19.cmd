tick 1e19
