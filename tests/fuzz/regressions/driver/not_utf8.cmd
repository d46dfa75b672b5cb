answer ÿşÃ(
state
flyÿ
