def libraries():
    return []
